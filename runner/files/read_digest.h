// ReadDigest: what one read of a file saw, from its start, kept in constant memory so that a
// later read of the same file can be checked against it (ReadDigest::Check) however far that one
// goes. It keeps the hash of the bytes read so far (StreamHash) at checkpoints: every multiple of
// an interval, which doubles as the read goes on so that there are never more than
// kMostCheckpoints of them, and the end of the read.
// A later read compares at each checkpoint it passes, and at the end. The bytes after the last
// checkpoint it passed are compared only once it reaches the next one: a read that stops short
// reads on to comparableAt() first (at most one interval, and never past the first read's end).
// So what is compared is exactly the prefix the later read covered, rounded up to a checkpoint;
// bytes past the first read's end count as a change. Throws nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "runner/files/stream_hash.h"

namespace zelva {

class ReadDigest {
public:
    static constexpr std::uint64_t kFirstInterval = 1 << 20;
    static constexpr std::size_t kMostCheckpoints = 1024;

    // Other spacings are for tests, which cannot afford files of gigabytes to see them thinned.
    explicit ReadDigest(std::uint64_t firstInterval = kFirstInterval,
                        std::size_t mostCheckpoints = kMostCheckpoints)
        : interval_(firstInterval), mostCheckpoints_(mostCheckpoints) {}

    // The next bytes of the read, in order.
    void add(std::span<const std::uint8_t> bytes);
    // The read reached the file's end (or its end code): nothing follows.
    void end();

    std::uint64_t length() const { return hash_.length(); }
    bool ended() const { return ended_; }

    // A second read of the same file from its start, compared with `first` (which must outlive
    // it) as it goes.
    class Check {
    public:
        explicit Check(const ReadDigest& first) : first_(first) {}

        void add(std::span<const std::uint8_t> bytes);
        void end();

        // False once anything read differs from the first read: other bytes at a checkpoint,
        // a byte past its end, or an end at another length.
        bool same() const { return same_; }
        std::uint64_t length() const { return hash_.length(); }
        bool ended() const { return ended_; }
        // How far this read must go for all it read so far to have been compared.
        std::uint64_t comparableAt() const;

    private:
        // The next offset after `offset` at which the first read kept a value.
        std::uint64_t nextCheckpointAfter(std::uint64_t offset) const;
        void compareHere();

        const ReadDigest& first_;
        StreamHash hash_;
        bool same_ = true;
        bool ended_ = false;
    };

private:
    // The value at `offset`, a checkpoint of this read.
    std::uint64_t valueAt(std::uint64_t offset) const;

    StreamHash hash_;
    std::uint64_t interval_;
    std::size_t mostCheckpoints_;
    std::vector<std::uint64_t> checkpoints_;  // the value at (i + 1) * interval_
    std::uint64_t endValue_ = 0;
    bool ended_ = false;
};

}  // namespace zelva
