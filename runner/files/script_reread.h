// ScriptReread: the script a run read, read once more from its start through the run's own open
// file (a duplicate of the run's descriptor: no name, no /proc and no permission needed), and
// checked as it goes against what the run read (ReadDigest::Check). For the passes that place
// what the run found in the script. It takes no reading lock (see CharReader::Lock::None).
// Read failures throw IoError.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "runner/files/byte_source.h"
#include "runner/files/char_reader.h"
#include "runner/files/read_digest.h"
#include "runner/files/unique_fd.h"

namespace zelva {

class RunProgress;

class ScriptReread : public ByteSource {
public:
    // `file` is the duplicate, `name` what errors are reported against, `run` what the run
    // read (it must outlive this).
    ScriptReread(UniqueFd file, const std::string& name, const ReadDigest& run);

    std::span<const std::uint8_t> refill() override;
    void reportTo(RunProgress* progress, RunPass pass) { reader_.reportTo(progress, pass); }

    // Whether everything read so far is what the run read. Reads on first, when the pass that
    // read stopped short of a checkpoint, until all it read can be compared (at most one of
    // ReadDigest's intervals, never past the run's end); throws IoError when that fails. After
    // it, refill() goes on from wherever that left the reading.
    bool sameAsRun();

    void close() { reader_.close(); }

private:
    CharReader reader_;
    ReadDigest::Check check_;
};

}  // namespace zelva
