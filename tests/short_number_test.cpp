#include "runner/language/short_number.h"

#include <array>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace zelva {
namespace {

// The number at `bytes` read a byte at a time, as the interpreter does when a number is not
// short: digits and minus signs, wrapping in 32 bits, negative when any "-" was among them.
ShortNumber readByteByByte(const std::uint8_t* bytes) {
    std::uint32_t value = 0;
    bool negative = false;
    unsigned length = 0;
    for (;;) {
        const std::uint8_t c = bytes[length++];
        if (c == '-') {
            negative = true;
        } else if (c >= '0' && c <= '9') {
            value = value * 10u + (c - '0');
        } else {
            break;
        }
    }
    return {negative ? 0u - value : value, length};
}

// What a number of the fast reading must be: the byte-by-byte value and length; and it may
// decline only a number that is not short (more than eight digits, a "-" after the first byte,
// or no end within the 16 bytes).
void expectSameAsByteByByte(const std::uint8_t* bytes, const std::string& what) {
    const ShortNumber fast = shortNumberAt(bytes);
    std::array<std::uint8_t, 2 * kShortNumberBytes> ended{};
    std::copy(bytes, bytes + kShortNumberBytes, ended.begin());  // ended by the zeros after
    const ShortNumber slow = readByteByByte(ended.data());
    if (fast.length == 0) {
        int digits = 0;
        bool laterMinus = false;
        for (unsigned i = 0; i + 1 < slow.length; ++i) {
            digits += bytes[i] != '-';
            laterMinus = laterMinus || (i > 0 && bytes[i] == '-');
        }
        EXPECT_TRUE(slow.length > kShortNumberBytes || laterMinus || digits > 8)
            << "declined a short number: " << what;
        return;
    }
    EXPECT_EQ(fast.length, slow.length) << what;
    EXPECT_EQ(fast.value, slow.value) << what;
}

// Every number from no digit to seventeen, with and without a leading "-", ended by each kind
// of byte, at every offset of the 16 bytes read and with every kind of byte after it.
TEST(ShortNumberTest, ReadsWhatTheByteByByteReadingReadsAtEveryLengthAndOffset) {
    const std::string digits = "98765432109876543";
    const std::uint8_t enders[] = {')', 'd', 26, 0xFF, '/', ':', 0};
    for (const bool minus : {false, true}) {
        for (std::size_t count = 0; count <= digits.size(); ++count) {
            for (const std::uint8_t ender : enders) {
                for (const std::uint8_t filler :
                     {std::uint8_t{'7'}, std::uint8_t{'-'}, std::uint8_t{'x'}}) {
                    std::string number(minus ? 1 : 0, '-');
                    number.append(digits, 0, count);
                    number += static_cast<char>(ender);
                    for (std::size_t offset = 0; offset < kShortNumberBytes; ++offset) {
                        std::array<std::uint8_t, 3 * kShortNumberBytes> buffer;
                        buffer.fill(filler);
                        std::copy(number.begin(), number.end(), buffer.begin() + offset);
                        const std::string what =
                            "\"" + number + "\" after " + std::to_string(offset) + " filler bytes";
                        // The number at the start of the 16 bytes, and cut by their end.
                        expectSameAsByteByByte(buffer.data() + offset, what);
                        expectSameAsByteByByte(buffer.data(), "from the start, " + what);
                    }
                }
            }
        }
    }
}

// Minus signs anywhere, digits, and the bytes next to them in the byte order.
TEST(ShortNumberTest, ReadsWhatTheByteByByteReadingReadsOnRandomBytes) {
    const std::uint8_t alphabet[] = {'0', '1', '5', '9', '-', '-', '/', ':', ',', ')', 0x80, 0xB0};
    std::uint32_t state = 2024;
    for (int round = 0; round < 200000; ++round) {
        std::array<std::uint8_t, kShortNumberBytes> bytes;
        for (std::uint8_t& byte : bytes) {
            state = state * 1103515245u + 12345u;
            byte = alphabet[(state >> 16) % std::size(alphabet)];
        }
        expectSameAsByteByByte(bytes.data(), "round " + std::to_string(round));
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace zelva
