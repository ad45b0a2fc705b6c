// LineIndex: which command drew the line seen at a pixel of the picture, for the tooltips over
// lines. Each line is drawn once more, with the same pen, into a picture of its own whose pixels
// hold the number of the line's record, so that where lines overlap the one drawn last owns the
// pixel, as in the picture.
// Memory is bounded by the picture, not by the script. A record keeps, in 96 bytes, what the
// tooltip shows of a line's command (IndexedLine), a few of its warnings aside (one per 8 pixels
// at most in all). Once as many lines came as the last sweep kept, or the records reach one and
// a half times the picture's pixels, and at least 65,536 lines since (a sweep reads every pixel
// and draws every line it keeps), the records of lines that no pixel shows any more are dropped
// and the others drawn again, in their order. A sweep keeps at most one record per pixel: the
// index takes at most the owners' picture, 1.5 x its pixels x 96 bytes (its pixels + 65,536
// records for a picture smaller than 131,072 pixels) and the warnings.
// Needs no application object; one thread at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QPoint>
#include <QSize>

#include "app/insight/indexed_line.h"
#include "canvas/raster_canvas.h"
#include "runner/diagnostics/explainer.h"

namespace zelva {

class LineIndex {
public:
    explicit LineIndex(QSize size = kClientSize);

    // Takes the line `command` drew, if any.
    void add(const ExplainedCommand& command);
    // The command whose line shows at `pixel`, if any.
    std::optional<IndexedLine> at(QPoint pixel) const;

    std::size_t recordCount() const { return recordCount_; }

private:
    struct Record {
        std::uint64_t index;
        std::uint64_t line;  // the trigger's place
        std::uint64_t column;
        std::uint64_t length : 48;  // of the command as written; longer ones count 2^48 - 1
        std::uint64_t byteCount : 5;
        std::uint64_t command : 3;
        std::uint64_t numberCount : 2;
        std::uint64_t hasColor : 1;
        std::uint64_t bytesCut : 1;
        std::uint64_t hasWarnings : 1;  // some of them in warnings_
        std::uint64_t warningsCut : 1;
        std::array<std::int32_t, kMostNumbers> numbers;
        std::int32_t x;  // the turtle after the command: its client pixel, heading and pen
        std::int32_t y;
        std::int32_t heading;
        std::int32_t penWidth;
        std::uint32_t color;  // the pen colour set last (hasColor)
        DrawnLine drawn;
        std::array<char, IndexedLine::kKeptBytes> bytes;
    };
    static_assert(sizeof(Record) == 96);
    struct KeptWarning {
        std::uint32_t record;
        Warning warning;
    };
    // Records live in blocks of this many: growing never copies them, which would need the old
    // storage and the new at once, and a sweep gives back the blocks it empties.
    static constexpr std::size_t kBlockRecords = 4096;

    Record& record(std::size_t number) {
        return blocks_[number / kBlockRecords][number % kBlockRecords];
    }
    const Record& record(std::size_t number) const {
        return blocks_[number / kBlockRecords][number % kBlockRecords];
    }
    void keepWarnings(Record& record, std::uint32_t number, const std::vector<Warning>& warnings);
    void draw(const Record& record, std::size_t number);
    bool sweepDue() const;
    void dropHiddenRecords();

    mutable RasterCanvas owners_;  // image() finishes its painting first
    std::vector<std::unique_ptr<Record[]>> blocks_;
    std::size_t recordCount_ = 0;
    std::vector<KeptWarning> warnings_;  // in the order of their records
    std::size_t recordBudget_;           // a sweep is due from this many records on
    std::size_t warningBudget_;          // the most warnings kept
    std::size_t keptBySweep_ = 0;        // records the last sweep kept
    std::size_t addedSinceSweep_ = 0;    // lines added (or not, past the last record number)
};

}  // namespace zelva
