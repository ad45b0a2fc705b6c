// Files the micro-benchmarks read: made once per process in a fresh folder under the system's
// temporary directory, which is removed again when the process ends.
#pragma once

#include <cstdint>
#include <string>

namespace zelva::bench {

// The path of `name` in the scratch folder (created on first use).
std::string scratchPath(const std::string& name);

// A noise, dense or turns text workload of `size` bytes, written on first use.
std::string noiseFile(std::uint64_t size);
std::string denseFile(std::uint64_t size);
std::string turnsFile(std::uint64_t size);

}  // namespace zelva::bench
