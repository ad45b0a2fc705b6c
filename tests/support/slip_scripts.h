// Scripts with every slip a script writer makes (numbers cut, bytes dropped inside numbers,
// capitals, words of other turtle languages, stray bytes of UTF-8), strewn among plain commands
// and text the cleaning drops: the same bytes for the same seed on every machine.
#pragma once

#include <cstdint>
#include <string>

namespace zelva::test {

// "x" (the first byte, which never runs) and then `pieces` pieces chosen by `seed`.
std::string slipScript(std::uint32_t seed, int pieces);

}  // namespace zelva::test
