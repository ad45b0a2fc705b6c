/*
 * Settles one instruction-set level for the process. A probe of the processor gives the highest
 * level it can run; an environment variable, when set and not empty, is matched against the level
 * names and may pick that level or a lower one. Both the probe's answer and the final choice are
 * held in function-local statics, so later calls return the first result.
 */
#include "runner/processor/kernel_level.h"

#include <cstdlib>

namespace zelva {

namespace {

constexpr char kVariable[] = "ZELVA_FORCE_KERNEL";

// What a processor that lacks the level lacks, in the words of its makers.
const char* instructionsOf(KernelLevel level) {
    switch (level) {
        case KernelLevel::Scalar: return "plain C++";
        case KernelLevel::Sse2: return "SSE2";
        case KernelLevel::Avx2: return "AVX2";
        case KernelLevel::Avx512: return "AVX-512 VBMI2";
    }
    return "?";
}

// "scalar, sse2, avx2": the levels from the lowest up to `highest`.
std::string namesUpTo(KernelLevel highest) {
    std::string names;
    for (const KernelLevel level : kKernelLevels) {
        // Relies on kKernelLevels running from lowest to highest: the first level past `highest`
        // ends the list.
        if (level > highest) break;
        if (!names.empty()) names += ", ";
        names += kernelLevelName(level);
    }
    return names;
}

KernelLevel probeProcessor() {
#if (defined(__x86_64__) || defined(__i386__)) && defined(__SSE2__)
    // SSE2 needs no probe, since this branch is compiled only when the build already assumes it.
    // AVX2 without POPCNT counts as SSE2, and the AVX-512 test below is reached only with both
    // present.
    if (!__builtin_cpu_supports("avx2") || !__builtin_cpu_supports("popcnt")) {
        return KernelLevel::Sse2;
    }
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
        __builtin_cpu_supports("avx512vbmi2")) {
        return KernelLevel::Avx512;
    }
    return KernelLevel::Avx2;
#else
    return KernelLevel::Scalar;
#endif
}

}  // namespace

const char* kernelLevelName(KernelLevel level) {
    switch (level) {
        case KernelLevel::Scalar: return "scalar";
        case KernelLevel::Sse2: return "sse2";
        case KernelLevel::Avx2: return "avx2";
        case KernelLevel::Avx512: return "avx512";
    }
    return "?";
}

KernelLevel processorKernelLevel() {
    static const KernelLevel level = probeProcessor();
    return level;
}

KernelLevel chooseKernelLevel(std::string_view forced, KernelLevel best) {
    if (forced.empty()) return best;
    const std::string setting = std::string(kVariable) + "=" + std::string(forced) + ": ";
    for (const KernelLevel level : kKernelLevels) {
        // The match is exact and case-sensitive, so "AVX2" ends in UnknownLevel below.
        if (forced != kernelLevelName(level)) continue;
        if (level > best) {
            throw KernelChoiceError(KernelChoiceError::Code::LevelMissing,
                                    setting + "this processor has no " + instructionsOf(level) +
                                        " (it has: " + namesUpTo(best) + ")");
        }
        return level;
    }
    throw KernelChoiceError(
        KernelChoiceError::Code::UnknownLevel,
        setting + "no such kernel (the kernels are: " + namesUpTo(kKernelLevels.back()) + ")");
}

KernelLevel kernelLevel() {
    // Should the choice throw, the static stays uninitialised and the next call tries again.
    static const KernelLevel level = [] {
        const char* forced = std::getenv(kVariable);
        return chooseKernelLevel(forced ? forced : "", processorKernelLevel());
    }();
    return level;
}

}  // namespace zelva
