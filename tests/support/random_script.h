// Random scripts for tests that check one reading of the bytes against another on many of them:
// pieces drawn from a table the test chooses for what it checks. A small linear congruential
// generator draws them, written out here, so that a seed gives the same bytes with every
// compiler and standard library, and a failure found on one machine is found on all. Throws
// nothing but std::bad_alloc.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace zelva::test {

class RandomScript {
public:
    // `pieces` must outlive the object.
    RandomScript(std::span<const char* const> pieces, std::uint32_t seed)
        : pieces_(pieces), state_(seed) {}

    // Appends `count` pieces to `script`.
    void append(std::string& script, int count);
    // Appends pieces until `script` holds at least `size` bytes.
    void appendUntil(std::string& script, std::size_t size);

private:
    const char* nextPiece();

    std::span<const char* const> pieces_;
    std::uint32_t state_;
};

// "x" (the first byte, which never runs) and then `count` pieces chosen by `seed`.
std::string randomScript(std::span<const char* const> pieces, std::uint32_t seed, int count);

}  // namespace zelva::test
