/*
 * Copies the header's two integers and then the segment array between memory and disk as they
 * stand, so the file has the machine's byte order and Segment must stay four packed 32-bit
 * integers.
 */
#include "bench/segment_file.h"

#include <cstdio>
#include <memory>

namespace zelva::bench {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool writeSegmentFile(const std::string& name, const SegmentList& list) {
    File out(std::fopen(name.c_str(), "wb"));
    if (!out) return false;
    const std::int32_t header[2] = {list.penWidth, static_cast<std::int32_t>(list.segments.size())};
    bool ok = std::fwrite(header, sizeof header, 1, out.get()) == 1;
    ok = ok && std::fwrite(list.segments.data(), sizeof(Segment), list.segments.size(),
                           out.get()) == list.segments.size();
    // release() gives up ownership first, so the deleter cannot close the file twice; a failure
    // while closing, when buffered bytes go out, counts as a failed write.
    return std::fclose(out.release()) == 0 && ok;
}

std::optional<SegmentList> readSegmentFile(const std::string& name) {
    File in(std::fopen(name.c_str(), "rb"));
    if (!in) return std::nullopt;
    std::int32_t header[2];
    // A negative count would become a huge size in the cast below.
    if (std::fread(header, sizeof header, 1, in.get()) != 1 || header[1] < 0) return std::nullopt;
    SegmentList list;
    list.penWidth = header[0];
    list.segments.resize(static_cast<std::size_t>(header[1]));
    if (std::fread(list.segments.data(), sizeof(Segment), list.segments.size(), in.get()) !=
        list.segments.size()) {
        return std::nullopt;
    }
    return list;
}

}  // namespace zelva::bench
