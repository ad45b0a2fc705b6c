/*
 * Draws pieces by stepping a 32-bit state that carries over from one append to the next.
 */
#include "tests/support/random_script.h"

namespace zelva::test {

const char* RandomScript::nextPiece() {
    state_ = state_ * 1103515245u + 12345u;
    // The low bits of such a generator repeat after short periods, so the upper 16 choose. The
    // table must not be empty.
    return pieces_[(state_ >> 16) % pieces_.size()];
}

void RandomScript::append(std::string& script, int count) {
    for (int i = 0; i < count; ++i) script += nextPiece();
}

void RandomScript::appendUntil(std::string& script, std::size_t size) {
    while (script.size() < size) script += nextPiece();
}

std::string randomScript(std::span<const char* const> pieces, std::uint32_t seed, int count) {
    std::string script = "x";
    RandomScript(pieces, seed).append(script, count);
    return script;
}

}  // namespace zelva::test
