/*
 * Builds scripts by handing randomScript() a fixed table of fragments, with the seed and the piece
 * count passed straight through. The fragments mix whole commands with broken ones, so what a
 * script holds depends on how neighbours meet as well as on the pieces themselves. The table is
 * constant and nothing is kept between calls.
 */
#include "tests/support/slip_scripts.h"

#include "tests/support/random_script.h"

namespace zelva::test {

std::string slipScript(std::uint32_t seed, int pieces) {
    // Entries are part of what a seed means: adding, removing or reordering them can change the
    // script that a seed gives. One left open can run into the next, as "h(9" before "d(120)"
    // makes "h(9d(120)". The last bytes of "d(7)\xe2\x82" begin a three-byte UTF-8 character that
    // lacks its third, and 99999999999 does not fit in 32 bits.
    static const char* const kPieces[] = {"d(120)",
                                          "d(-75)",
                                          "hz(33)",
                                          "lzzz(271)",
                                          "ho(90)",
                                          "n(2)",
                                          "n(0)",
                                          "czzzz1)2)3)",
                                          " ",
                                          "\r\n",
                                          "d(5-5)",
                                          "hz(--7)",
                                          "lzzz(1234567)",
                                          "d(",
                                          "dd(9)",
                                          "D(4)",
                                          "d(1.5)",
                                          "\xc3\xa9",
                                          "\xff",
                                          "czzzz300)0)",
                                          "hd(3)",
                                          "d(12d(5)",
                                          "x",
                                          "n(1)",
                                          "d(99999999999)",
                                          "h(90)",
                                          "d(1 0)",
                                          "N",
                                          "lzzz(-2147483648)",
                                          "\t",
                                          "colr(0,0,255)",
                                          "Left(90)",
                                          "forward(100)",
                                          "d(1\n0)",
                                          "h(9",
                                          "d(-)",
                                          "czzzz-1)0)0)",
                                          "n(3)lzzz(0)",
                                          "d(7)\xe2\x82",
                                          "RED SQUARE\n"};
    return randomScript(kPieces, seed, pieces);
}

}  // namespace zelva::test
