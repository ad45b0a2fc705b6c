// KernelLevel: the one choice of instruction set for the byte kernels of the whole program (the
// cleaning pass's kept bytes, the place sweep's block masks, the stream hash). The levels stand in
// one order, each able to run the code of those below it. The processor is asked once, here and
// nowhere else; ZELVA_FORCE_KERNEL (a level's name) holds the program to a lower level, to compare
// kernels or to rule one out. Each module takes its best kernel at or below the level chosen.
// Choosing throws KernelChoiceError for a name that is no level or a level the processor lacks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelva {

// AVX2 comes with POPCNT; AVX-512 means F, BW and VBMI2 (the compress of bytes), with AVX2.
enum class KernelLevel : std::uint8_t { Scalar, Sse2, Avx2, Avx512 };

// Every level, lowest first.
inline constexpr std::array<KernelLevel, 4> kKernelLevels = {
    KernelLevel::Scalar, KernelLevel::Sse2, KernelLevel::Avx2, KernelLevel::Avx512};

// The name ZELVA_FORCE_KERNEL takes: "scalar", "sse2", "avx2", "avx512".
const char* kernelLevelName(KernelLevel level);

class KernelChoiceError : public std::runtime_error {
public:
    enum class Code { UnknownLevel, LevelMissing };
    KernelChoiceError(Code code, const std::string& message)
        : std::runtime_error(message), code_(code) {}
    Code code() const noexcept { return code_; }

private:
    Code code_;
};

// The best level this processor has, asked once.
KernelLevel processorKernelLevel();

// The level that the value `forced` of ZELVA_FORCE_KERNEL asks for on a processor whose best is
// `best`; the best itself for an empty value. The message of the error names the variable, the
// value and the levels there are ("ZELVA_FORCE_KERNEL=avx512: this processor has no AVX-512
// (it has: scalar, sse2, avx2)").
KernelLevel chooseKernelLevel(std::string_view forced, KernelLevel best);

// The program's level: chooseKernelLevel() of ZELVA_FORCE_KERNEL (unset counts as empty) and
// processorKernelLevel(), worked out on the first call. Each front end calls it at start, so that
// a bad value ends the program there and not in the middle of a run.
KernelLevel kernelLevel();

// Of a module's `kernels`, best first and down to one at KernelLevel::Scalar, each with a
// `level`: those at or below `level`. The first of them is the one to use.
template <class Kernel>
std::span<const Kernel> kernelsUpTo(std::span<const Kernel> kernels, KernelLevel level) {
    std::size_t first = 0;
    while (first + 1 < kernels.size() && kernels[first].level > level) ++first;
    return kernels.subspan(first);
}

}  // namespace zelva
