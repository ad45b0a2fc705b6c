#include "app/line_index.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include <QImage>

namespace zelva {

namespace {

// A pixel's value is its owner's record number as a colour 0x00BBGGRR; white is no owner.
constexpr std::uint32_t kNoOwner = 0xFFFFFF;
// The fewest records added between two sweeps: a sweep reads every pixel once.
constexpr std::size_t kLeastBetweenSweeps = 1 << 16;

std::uint32_t ownerOf(QRgb value) {
    return static_cast<std::uint32_t>(qRed(value)) |
           static_cast<std::uint32_t>(qGreen(value)) << 8 |
           static_cast<std::uint32_t>(qBlue(value)) << 16;
}

}  // namespace

LineIndex::LineIndex(QSize size) : size_(size), owners_(size), sweepAt_(kLeastBetweenSweeps) {}

void LineIndex::add(const ExplainedCommand& command) {
    if (!command.line) return;
    if (records_.size() >= sweepAt_) dropHiddenRecords();
    // Past the numbers a pixel can hold (a picture of 16 million pixels, all different lines):
    // later lines go unindexed.
    if (records_.size() >= kNoOwner) return;
    records_.push_back(command);
    draw(records_.back(), records_.size() - 1);
}

const ExplainedCommand* LineIndex::at(QPoint pixel) const {
    const QImage& image = owners_.image();
    if (!image.rect().contains(pixel)) return nullptr;
    const std::uint32_t owner = ownerOf(image.pixel(pixel));
    return owner < records_.size() ? &records_[owner] : nullptr;
}

void LineIndex::draw(const ExplainedCommand& command, std::size_t record) {
    const DrawnLine& line = *command.line;
    owners_.setPenWidth(std::max(command.after.penWidth, 1));
    owners_.setPenColor(static_cast<std::uint32_t>(record));
    owners_.moveTo(line.fromX, line.fromY);
    owners_.lineTo(line.toX, line.toY);
}

void LineIndex::dropHiddenRecords() {
    const QImage& image = owners_.image();
    std::vector<bool> shown(records_.size(), false);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t owner = ownerOf(row[x]);
            if (owner < shown.size()) shown[owner] = true;
        }
    }
    std::vector<ExplainedCommand> kept;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        if (shown[i]) kept.push_back(std::move(records_[i]));
    }
    records_ = std::move(kept);
    // Drawn again in their order, the lines still shown own the very pixels they owned: no
    // dropped line was drawn over any of them.
    owners_.clear();
    for (std::size_t i = 0; i < records_.size(); ++i) draw(records_[i], i);
    sweepAt_ = std::max(2 * records_.size(), records_.size() + kLeastBetweenSweeps);
}

}  // namespace zelva
