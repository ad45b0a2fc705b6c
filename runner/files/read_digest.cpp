/*
 * Hashes a read in pieces cut at multiples of an interval, so that the values kept do not depend
 * on how the caller's buffers fall. Check cuts the second read at the offsets where the first
 * still holds a value and compares the running hashes there; one difference leaves same_ false for
 * good.
 */
#include "runner/files/read_digest.h"

#include <algorithm>
#include <limits>

namespace zelva {

namespace {
constexpr std::uint64_t kNone = std::numeric_limits<std::uint64_t>::max();
}

void ReadDigest::add(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const std::uint64_t next = (length() / interval_ + 1) * interval_;
        const auto taken = std::size_t(std::min<std::uint64_t>(bytes.size(), next - length()));
        hash_.add(bytes.first(taken));
        bytes = bytes.subspan(taken);
        if (length() != next) continue;
        checkpoints_.push_back(hash_.value());
        // With the default limit of 1024, the 1025th value leaves 512, at 2, 4, ... 1024 old
        // intervals; the newest, at 1025, goes too.
        if (checkpoints_.size() > mostCheckpoints_) {
            // Every other one goes: those left are the multiples of twice the interval.
            std::size_t kept = 0;
            for (std::size_t i = 1; i < checkpoints_.size(); i += 2) {
                checkpoints_[kept++] = checkpoints_[i];
            }
            checkpoints_.resize(kept);
            interval_ *= 2;
        }
    }
}

void ReadDigest::end() {
    ended_ = true;
    endValue_ = hash_.value();
}

std::uint64_t ReadDigest::valueAt(std::uint64_t offset) const {
    // Tested first: an end at 10 with interval 4 is no multiple, and the index below would give
    // the value for 8.
    if (ended_ && offset == length()) return endValue_;
    return checkpoints_[offset / interval_ - 1];
}

std::uint64_t ReadDigest::Check::nextCheckpointAfter(std::uint64_t offset) const {
    const std::uint64_t interval = first_.interval_;
    // Until the first read has ended, only whole intervals have values: with interval 4 and length
    // 10 the last is 8, afterwards 10.
    const std::uint64_t last =
        first_.ended_ ? first_.length() : first_.length() / interval * interval;
    if (offset >= last) return kNone;
    return std::min((offset / interval + 1) * interval, last);
}

void ReadDigest::Check::add(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const std::uint64_t next = nextCheckpointAfter(length());
        if (next == kNone) {
            // Past all the first read kept: past its end, a change.
            if (first_.ended_) same_ = false;
            hash_.add(bytes);
            return;
        }
        const auto taken = std::size_t(std::min<std::uint64_t>(bytes.size(), next - length()));
        hash_.add(bytes.first(taken));
        bytes = bytes.subspan(taken);
        if (length() == next) compareHere();
    }
}

void ReadDigest::Check::compareHere() {
    if (hash_.value() != first_.valueAt(length())) same_ = false;
}

void ReadDigest::Check::end() {
    ended_ = true;
    if (!first_.ended_ || length() != first_.length()) same_ = false;
}

std::uint64_t ReadDigest::Check::comparableAt() const {
    if (ended_) return length();
    // Standing on a checkpoint: compared there.
    if (length() > 0 && nextCheckpointAfter(length() - 1) == length()) return length();
    // With values at 4, 8 and an end at 10, a length of 6 gives 8 and one of 9 gives 10.
    const std::uint64_t next = nextCheckpointAfter(length());
    return next == kNone ? length() : next;
}

}  // namespace zelva
