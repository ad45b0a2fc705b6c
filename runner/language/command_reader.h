// CommandReader: the one reader of the script language. It reads the working copy's bytes, a
// command at a time, by the rules of command_rules.h: the first byte is never a command; a
// trigger passes over its bytes (after "h", an "o" ends the command there), then reads its
// numbers, each a run of digits and minus signs ended by one byte; the byte after a number's end
// starts the next one. What a command read is never dispatched; reads past the end give the end
// code 26. Moves and turns with short numbers are read many at a time (move_batch.h) for the
// interpreter. A Listener hears what each command read and where it stands in the working copy
// (for the warnings and the listing); QuietListener hears nothing and costs nothing.
// The source's IoErrors pass through.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "runner/files/byte_source.h"
#include "runner/language/command_rules.h"
#include "runner/language/move_batch.h"
#include "runner/language/read_command.h"
#include "runner/language/turtle.h"
#include "runner/language/whole_command.h"

namespace zelva {

// A number as read, for a listener.
struct NumberRead {
    static constexpr std::size_t kMostWritten = 32;

    int part = 0;              // which number of the command, from 0 (colour: blue, green, red)
    std::int32_t value = 0;    // wrapped to 32 bits, negative when any "-" was among its bytes
    std::uint64_t start = 0;   // where the reading began: the byte offered first
    std::uint8_t first = 0;    // that byte: no digit and no "-" when there was no number
    std::uint8_t before = 0;   // the byte read before it
    std::uint64_t length = 0;  // digits and minus signs
    // The digits' value, which stops growing once it is past the 32-bit range.
    std::uint64_t magnitude = 0;
    bool negative = false;
    bool minusAfterDigit = false;  // a "-" stood after one of its digits
    std::uint8_t end = kEndCode;   // the byte that ended it, 26 past the end
    std::uint64_t endAt = 0;       // where that byte stands (past the end: the working copy's size)
    std::array<char, kMostWritten> written{};  // its first bytes
};

// Hears nothing: the interpreter's listener.
struct QuietListener {
    static constexpr bool kHears = false;
};

// A listener that hears has kHears = true and these members, called as the bytes are read:
//   void firstByte(std::uint8_t byte);            // the byte at 0, never dispatched
//   void triggerRead(std::uint8_t trigger, std::uint64_t at);
//   void skippedRead(std::uint8_t byte, std::uint64_t at);
//   void endedEarly(std::uint64_t at);            // the "o" of "ho"
//   void numberRead(const NumberRead& number);
//   (optional) void numberByteRead(std::uint64_t at);  // each digit or "-" as it is read
//   void commandRead(const ReadCommand& command, std::uint64_t lastAt);  // lastAt: its last
//                                                 // byte in the working copy
//   bool takesBatch(const MoveBatch& batch, std::uint64_t from, std::uint64_t to);
//     // moves and turns read at one go from `from` to `to` (excluded): false has them read
//     // again one command at a time, heard one by one.
//   bool takesCommand(const ReadCommand& command, std::uint64_t lastAt);
//     // a command that nothing could warn about, read at one go (whole_command.h): false has
//     // it read again byte by byte, heard as it goes.
// and, if it wants to hear the bytes passed over after a command (its tail):
//   bool tailWanted();  // after commandRead(): whether it does
//   bool passedRead(std::uint8_t byte, std::uint64_t at);  // one of them, in order; false
//                                                          // once it heard enough
//   void tailEnded();  // at the next trigger, the end, or once it heard enough
// and, if it wants to hear of long runs of bytes with no trigger (so that what it finds among
// them need not wait for the next command):
//   void gapPassed(std::uint64_t upTo);  // no trigger since the last command up to `upTo`
//                                        // (excluded); heard after some thousands of bytes
// and, if it wants to hear when the reading first meets the end of the bytes (as a cleaning
// that hands them out learns that the script has ended, and judges what waited for it):
//   void endMet();

template <class Listener = QuietListener>
class CommandReader {
public:
    CommandReader(ByteSource& source, Listener& listener) : source_(source), listener_(listener) {}

    // Reads the first byte, which is never dispatched. Call once, before anything else.
    void readFirstByte() {
        const bool real = bytesAtHand() > 0;
        const std::uint8_t byte = readChar();
        if constexpr (Listener::kHears) {
            if (real) listener_.firstByte(byte);
        }
    }

    // Passes over the bytes before the next trigger; false at the end of the bytes. Once it
    // stands at a trigger, it stays there until readCommand().
    bool findTrigger() {
        if constexpr (Listener::kHears) {
            if (tailWanted_) [[unlikely]]
                return hearTail();
        }
        for (;;) {
            if (bytesAtHand() == 0) return false;
            const std::uint8_t* p = next_;
            while (p < limit_ && !isTrigger(*p)) ++p;
            if constexpr (requires { listener_.gapPassed(std::uint64_t{}); }) {
                if (p - next_ >= kLongGap) [[unlikely]]
                    listener_.gapPassed(at(p));
            }
            next_ = p;
            if (p < limit_) return true;
        }
    }

    // At a trigger: reads the moves and turns at hand from it on, the turns between moves
    // added up (see move_batch.h); false, with nothing read, when there are none.
    template <class Prefetch>
    bool readMoveBatch(MoveBatch& batch, std::int32_t heading, Prefetch prefetch) {
        if constexpr (Listener::kHears) {
            if (at(next_) < plainUntil_) return false;
        }
        const std::uint8_t* end =
            zelva::readMoveBatch<Listener::kHears>(next_, limit_, heading, batch, prefetch);
        if (end == next_) return false;
        if constexpr (Listener::kHears) {
            batch.at = at(next_);
            if (!listener_.takesBatch(batch, batch.at, at(end))) {
                plainUntil_ = at(end);
                return false;
            }
        }
        next_ = end;
        return true;
    }

    // How many bytes the source handed out so far: all of them, once findTrigger() is false.
    std::uint64_t keptCount() const { return at(limit_); }

    // At a trigger: reads its command.
    void readCommand(ReadCommand& out) {
        if constexpr (Listener::kHears) {
            if (limit_ - next_ >= kWholeCommandMargin && at(next_) >= plainUntil_) {
                if (const std::size_t length = readWholeCommand(next_, out)) {
                    out.at = at(next_);
                    if (listener_.takesCommand(out, out.at + length - 1)) {
                        next_ += length;
                        return;
                    }
                }
            }
        }
        const std::uint8_t trigger = *next_;
        out.at = at(next_);
        ++next_;
        lastAt_ = out.at;
        const CommandRule& rule = kCommandRules[trigger];
        out.command = rule.command;
        out.trigger = trigger;
        out.numberCount = 0;
        if constexpr (Listener::kHears) {
            previous_ = trigger;
            listener_.triggerRead(trigger, out.at);
        }
        int skipped = rule.skipped;
        if (rule.endsAfterTrigger != 0) {
            const std::uint64_t here = position();
            const std::uint8_t first = readChar();
            if (first == rule.endsAfterTrigger) {
                if constexpr (Listener::kHears) {
                    listener_.endedEarly(here);
                    listener_.commandRead(out, lastAt_);
                    askForTail();
                }
                return;
            }
            if constexpr (Listener::kHears) listener_.skippedRead(first, here);
            --skipped;
        }
        for (int i = 0; i < skipped; ++i) {
            if constexpr (Listener::kHears) {
                const std::uint64_t here = position();
                listener_.skippedRead(readChar(), here);
            } else {
                readChar();
            }
        }
        for (int i = 0; i < rule.numbers; ++i) out.numbers[i] = readNumber(i);
        out.numberCount = rule.numbers;
        if constexpr (Listener::kHears) {
            listener_.commandRead(out, lastAt_);
            askForTail();
        }
    }

private:
    // Bytes with no trigger among them after which a listener hears of the gap.
    static constexpr std::ptrdiff_t kLongGap = 4096;

    void askForTail() {
        if constexpr (requires { listener_.tailWanted(); }) tailWanted_ = listener_.tailWanted();
    }

    // The bytes passed over before the next trigger, heard one by one while the listener wants
    // them (a command read after them is heard as usual).
    bool hearTail() {
        if constexpr (requires { listener_.tailWanted(); }) {
            while (tailWanted_) {
                if (bytesAtHand() == 0 || isTrigger(*next_)) break;
                const std::uint8_t byte = *next_;
                const std::uint64_t here = at(next_);
                ++next_;
                tailWanted_ = listener_.passedRead(byte, here);
            }
            tailWanted_ = false;
            listener_.tailEnded();
        }
        return findTrigger();
    }

    // How many bytes are at hand, after asking the source for more when none was left: 0 only
    // at the end. The one place that looks at the end of the bytes.
    std::ptrdiff_t bytesAtHand() {
        if (next_ == limit_) [[unlikely]] {
            spanBase_ += std::uint64_t(limit_ - spanStart_);
            const auto bytes = source_.refill();
            spanStart_ = next_ = bytes.data();
            limit_ = bytes.data() + bytes.size();
            if constexpr (requires { listener_.endMet(); }) {
                if (bytes.empty()) listener_.endMet();
            }
        }
        return limit_ - next_;
    }

    // The index in the working copy of the byte at `p`, which is at hand.
    std::uint64_t at(const std::uint8_t* p) const {
        return spanBase_ + std::uint64_t(p - spanStart_);
    }
    // The index of the next byte (past the end: the working copy's size).
    std::uint64_t position() { return bytesAtHand() > 0 ? at(next_) : at(limit_); }

    // The next byte, or the end code past the end.
    std::uint8_t readChar() {
        if (bytesAtHand() == 0) {
            if constexpr (Listener::kHears) previous_ = kEndCode;
            return kEndCode;
        }
        if constexpr (Listener::kHears) {
            lastAt_ = at(next_);
            previous_ = *next_;
        }
        return *next_++;
    }

    // The number whose first byte is the next one: digits and minus signs, wrapping in 32 bits,
    // negative when any "-" was among them. The byte that ends it is read too.
    std::int32_t readNumber(int part) {
        if constexpr (Listener::kHears) return readHeardNumber(part);
        std::uint32_t value = 0;
        bool negative = false;
        for (;;) {
            const std::uint8_t c = readChar();
            if (c == '-') {
                negative = true;
            } else if (isDigit(c)) {
                value = value * 10u + static_cast<std::uint32_t>(c - '0');
            } else {
                break;
            }
        }
        return static_cast<std::int32_t>(negative ? 0u - value : value);
    }

    // The same number, with all a listener hears of it.
    std::int32_t readHeardNumber(int part) {
        NumberRead& number = number_;
        number.part = part;
        number.before = previous_;
        number.start = position();
        number.length = 0;
        number.magnitude = 0;
        number.minusAfterDigit = false;
        std::uint32_t value = 0;
        bool negative = false;
        std::uint64_t here = number.start;
        std::uint8_t c = readChar();
        number.first = c;
        bool sawDigit = false;
        for (; isNumberByte(c); c = readChar()) {
            if (c == '-') {
                negative = true;
                number.minusAfterDigit |= sawDigit;
            } else {
                sawDigit = true;
                value = value * 10u + static_cast<std::uint32_t>(c - '0');
                if (number.magnitude <= 0xFFFFFFFFu)
                    number.magnitude = number.magnitude * 10u + unsigned(c - '0');
            }
            if (number.length < NumberRead::kMostWritten) number.written[number.length] = char(c);
            ++number.length;
            if constexpr (requires { listener_.numberByteRead(here); })
                listener_.numberByteRead(here);
            here = position();
        }
        number.end = c;
        number.endAt = here;
        number.negative = negative;
        number.value = static_cast<std::int32_t>(negative ? 0u - value : value);
        listener_.numberRead(number);
        return number.value;
    }

    ByteSource& source_;
    Listener& listener_;
    // The bytes at hand: from next_ up to limit_, in the span that starts at spanStart_, whose
    // first byte has index spanBase_ in the working copy.
    const std::uint8_t* next_ = nullptr;
    const std::uint8_t* limit_ = nullptr;
    const std::uint8_t* spanStart_ = nullptr;
    std::uint64_t spanBase_ = 0;
    // For a listener: the last byte read, batches refused up to here, the number being read.
    std::uint64_t lastAt_ = 0;
    std::uint8_t previous_ = 0;
    std::uint64_t plainUntil_ = 0;
    bool tailWanted_ = false;
    NumberRead number_;
};

// Runs a command as read on the turtle: nothing for "ho".
inline void runCommand(const ReadCommand& command, Turtle& turtle, DrawingSurface& surface) {
    const auto& n = command.numbers;
    switch (command.command) {
        case Command::Move: turtle.move(n[0], surface); break;
        case Command::TurnRight:
            if (command.numberCount > 0) turtle.turnRight(n[0]);
            break;
        case Command::TurnLeft: turtle.turnLeft(n[0]); break;
        case Command::SetPen: turtle.setPen(n[0], surface); break;
        // blue, green, red
        case Command::SetColor: turtle.setColor(n[0], n[1], n[2], surface); break;
        case Command::None: break;
    }
}

}  // namespace zelva
