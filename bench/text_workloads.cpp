/*
 * Generates the benchmark's scripts and writes them to an open file. All but the slips go through
 * a BoundedOutput, which cuts the last piece so that the total is exact; the random writers loop
 * until it is full. Each then has to end with finish(), which writes what is still buffered and
 * gives the verdict. The random writers draw from one generator, so adding or moving a draw
 * changes the text after it.
 */
#include "bench/text_workloads.h"

#include <string>

#include "bench/random.h"

namespace zelva::bench {

namespace {

// Collects text and writes it in large blocks, stopping exactly at `size` bytes.
class BoundedOutput {
public:
    BoundedOutput(std::FILE* out, std::uint64_t size) : out_(out), left_(size) {}

    // A failed write counts as full too, so the generating loops end early instead of producing
    // text that goes nowhere.
    bool full() const { return left_ == 0 || failed_; }

    void append(const std::string& text) {
        // With 3 bytes left, "hz(30)" goes in as "hz(", left_ drops to 0 and later calls add
        // nothing.
        const std::uint64_t take = text.size() < left_ ? text.size() : left_;
        buffer_.append(text, 0, static_cast<std::size_t>(take));
        left_ -= take;
        if (buffer_.size() >= (1u << 20) || left_ == 0) flush();
    }

    bool finish() {
        flush();
        return !failed_ && std::fflush(out_) == 0;
    }

private:
    void flush() {
        if (!buffer_.empty() &&
            std::fwrite(buffer_.data(), 1, buffer_.size(), out_) != buffer_.size()) {
            failed_ = true;
        }
        // Emptied after a failure as well, so the buffer does not keep growing; failed_ remembers
        // the loss until finish().
        buffer_.clear();
    }

    std::FILE* out_;
    std::uint64_t left_;
    std::string buffer_;
    bool failed_ = false;
};

// Printable bytes that the cleaning pass drops: everything but "(", ")", "-", digits and
// lower-case letters.
constexpr char kPunctuation[] = "!\"#$%&'*+,./:;<=>?@[\\]^_`{|}~";

}  // namespace

bool writeNoise(std::FILE* out, std::uint64_t size, std::uint64_t seed) {
    Random random(seed);
    BoundedOutput output(out, size);
    // Pen-up commands only: noise measures the cleaning pass, not the drawing.
    static const char* const kCommands[] = {"d(25)", "hz(30)", "lzzz(45)", "d(-40)"};
    std::string word;
    int column = 0;
    while (!output.full()) {
        word.clear();
        const int letters = random.between(1, 9);
        for (int i = 0; i < letters; ++i) word += static_cast<char>('A' + random.below(26));
        // One roll decides the ending: 0 and 1 add a command (0.2 %), 2 to 149 a punctuation mark
        // (14.8 %), the rest nothing.
        const std::uint32_t roll = random.below(1000);
        if (roll < 2) {
            word += kCommands[random.below(4)];
        } else if (roll < 150) {
            // The array ends in a zero byte, which the minus 1 keeps out of the draw.
            word += kPunctuation[random.below(sizeof kPunctuation - 1)];
        }
        // The extra 1 is the separator: at column 68 a word of 5 bytes makes 74, past 72, so the
        // line breaks after it.
        column += static_cast<int>(word.size()) + 1;
        if (column > 72) {
            word += "\r\n";
            column = 0;
        } else {
            word += ' ';
        }
        output.append(word);
    }
    return output.finish();
}

bool writeDense(std::FILE* out, std::uint64_t size, std::uint64_t seed) {
    Random random(seed);
    BoundedOutput output(out, size);
    output.append("x");
    std::string command;
    while (!output.full()) {
        command.clear();
        // Right and left turns are equally likely, so the heading wanders but does not drift.
        const std::uint32_t roll = random.below(1000);
        if (roll < 500) {
            command = "d(" + std::to_string(random.between(-300, 300)) + ")";
        } else if (roll < 675) {
            command = "hz(" + std::to_string(15 * random.between(1, 12)) + ")";
        } else if (roll < 850) {
            command = "lzzz(" + std::to_string(15 * random.between(1, 12)) + ")";
        } else {
            // Each of the three numbers, 0 to 255, is closed by its own bracket, as in
            // "czzzz12)200)7)".
            command = "czzzz" + std::to_string(random.below(256)) + ")" +
                      std::to_string(random.below(256)) + ")" + std::to_string(random.below(256)) +
                      ")";
        }
        output.append(command);
    }
    return output.finish();
}

bool writeTurns(std::FILE* out, std::uint64_t size, std::uint64_t seed) {
    Random random(seed);
    BoundedOutput output(out, size);
    output.append("x");
    std::string command;
    while (!output.full()) {
        const std::uint32_t roll = random.below(1000);
        if (roll < 500) {
            command = "d(" + std::to_string(random.between(-300, 300)) + ")";
        } else if (roll < 750) {
            command = "hz(" + std::to_string(random.between(1, 359)) + ")";
        } else {
            command = "lzzz(" + std::to_string(random.between(1, 359)) + ")";
        }
        output.append(command);
    }
    return output.finish();
}

bool writeSpaces(std::FILE* out, std::uint64_t size, std::uint64_t) {
    constexpr char kCommand[] = "xn(1)d(10)";
    const std::uint64_t command = sizeof kCommand - 1;
    BoundedOutput output(out, size);
    const std::string spaces(1 << 20, ' ');
    // The command takes 10 bytes, so a size of 25 gives 15 spaces before it. At 10 or less there
    // are none, which also keeps the unsigned subtraction from wrapping, and the output cuts the
    // command to size.
    for (std::uint64_t left = size > command ? size - command : 0; left > 0;) {
        const std::uint64_t take = left < spaces.size() ? left : spaces.size();
        output.append(spaces.substr(0, std::size_t(take)));
        left -= take;
    }
    output.append(kCommand);
    return output.finish();
}

bool writeSlips(std::FILE* out, const Slip& slip, std::uint64_t count) {
    bool ok = std::fputs(slip.start, out) >= 0;
    const std::string one = slip.slip;
    std::string many;
    for (int i = 0; i < 4096; ++i) many += one;
    // Whole blocks of 4096 save calls: 10000 slips take two blocks and then 1808 single writes. A
    // failure stops both loops.
    for (; count >= 4096 && ok; count -= 4096) ok = std::fputs(many.c_str(), out) >= 0;
    for (; count > 0 && ok; --count) ok = std::fputs(one.c_str(), out) >= 0;
    return ok;
}

}  // namespace zelva::bench
