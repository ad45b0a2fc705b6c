#include "app/insight/line_index.h"

#include <algorithm>
#include <utility>

#include <QImage>

namespace zelva {

namespace {

// A pixel's value is its owner's record number as a colour 0x00BBGGRR; white is no owner.
constexpr std::uint32_t kNoOwner = 0xFFFFFF;
// The fewest lines added between two sweeps: a sweep reads every pixel once and draws every
// line it keeps.
constexpr std::size_t kLeastBetweenSweeps = 1 << 16;
constexpr std::uint64_t kLongestLength = (std::uint64_t{1} << 48) - 1;

static_assert(kMostNumbers <= 3, "Record::numberCount has room for 3");

std::uint32_t ownerOf(QRgb value) {
    return static_cast<std::uint32_t>(qRed(value)) |
           static_cast<std::uint32_t>(qGreen(value)) << 8 |
           static_cast<std::uint32_t>(qBlue(value)) << 16;
}

// How many of `bytes` a record keeps: at most IndexedLine::kKeptBytes, without the first bytes
// of a character of several that would be cut, so that what is kept still reads as text.
std::size_t keptByteCount(const std::string& bytes) {
    constexpr std::size_t kKept = IndexedLine::kKeptBytes;
    if (bytes.size() <= kKept) return bytes.size();
    const auto continues = [&bytes](std::size_t at) {
        return (static_cast<unsigned char>(bytes[at]) & 0xC0) == 0x80;
    };
    if (!continues(kKept)) return kKept;
    // A character of UTF-8 has at most 4 bytes: its first stands at most 3 before the cut.
    std::size_t first = kKept - 1;
    while (first > kKept - 3 && continues(first)) --first;
    const bool startsCharacter = (static_cast<unsigned char>(bytes[first]) & 0xC0) == 0xC0;
    return startsCharacter ? first : kKept;
}

}  // namespace

LineIndex::LineIndex(QSize size) : owners_(size) {
    const std::size_t pixels =
        static_cast<std::size_t>(std::max(size.width(), 0)) * std::max(size.height(), 0);
    recordBudget_ = std::min<std::size_t>(pixels + pixels / 2, kNoOwner);
    warningBudget_ = std::max(pixels / 8, IndexedLine::kMostWarnings);
}

void LineIndex::add(const ExplainedCommand& command) {
    if (!command.line) return;
    if (sweepDue()) dropHiddenRecords();
    ++addedSinceSweep_;
    // Past the numbers a pixel can hold (a picture of 16 million pixels, all different lines):
    // later lines go unindexed until a sweep.
    if (recordCount_ >= kNoOwner) return;
    if (recordCount_ == blocks_.size() * kBlockRecords)
        blocks_.push_back(std::make_unique_for_overwrite<Record[]>(kBlockRecords));
    const auto number = static_cast<std::uint32_t>(recordCount_);
    Record& kept = record(number);
    kept.index = command.index;
    kept.line = command.trigger.line;
    kept.column = command.trigger.column;
    kept.length = std::min(command.length, kLongestLength);
    const std::size_t byteCount = keptByteCount(command.bytes);
    kept.byteCount = byteCount;
    std::copy_n(command.bytes.data(), byteCount, kept.bytes.data());
    kept.bytesCut = command.bytesCut || byteCount < command.bytes.size();
    kept.command = static_cast<std::uint64_t>(command.command);
    kept.numberCount = static_cast<std::uint64_t>(std::clamp(command.numberCount, 0, kMostNumbers));
    kept.numbers = command.numbers;
    kept.x = clientX(command.after.posX);
    kept.y = clientY(command.after.posY);
    kept.heading = command.after.heading;
    kept.penWidth = command.after.penWidth;
    kept.hasColor = command.color.has_value();
    kept.color = command.color.value_or(0);
    kept.drawn = *command.line;
    keepWarnings(kept, number, command.warnings);
    ++recordCount_;
    draw(kept, number);
}

void LineIndex::keepWarnings(Record& record, std::uint32_t number,
                             const std::vector<Warning>& warnings) {
    const std::size_t room = std::min(IndexedLine::kMostWarnings,
                                      warningBudget_ - std::min(warningBudget_, warnings_.size()));
    const std::size_t count = std::min(room, warnings.size());
    for (std::size_t i = 0; i < count; ++i) warnings_.push_back({number, warnings[i]});
    record.hasWarnings = count > 0;
    record.warningsCut = count < warnings.size();
}

std::optional<IndexedLine> LineIndex::at(QPoint pixel) const {
    const QImage& image = owners_.image();
    if (!image.rect().contains(pixel)) return std::nullopt;
    const std::uint32_t owner = ownerOf(image.pixel(pixel));
    if (owner >= recordCount_) return std::nullopt;
    const Record& kept = record(owner);
    IndexedLine line;
    ExplainedCommand& command = line.command;
    command.index = kept.index;
    command.command = static_cast<Command>(kept.command);
    command.trigger.line = kept.line;
    command.trigger.column = kept.column;
    command.bytes.assign(kept.bytes.data(), kept.byteCount);
    command.bytesCut = kept.bytesCut;
    command.length = kept.length;
    command.numberCount = static_cast<int>(kept.numberCount);
    command.numbers = kept.numbers;
    // The turtle's place, as one that clientX() and clientY() give the client pixel kept.
    command.after.posX = static_cast<double>(std::int64_t{kept.x} - 400);
    command.after.posY = static_cast<double>(400 - std::int64_t{kept.y});
    command.after.heading = kept.heading;
    command.after.penWidth = kept.penWidth;
    if (kept.hasColor) command.color = kept.color;
    command.line = kept.drawn;
    if (kept.hasWarnings) {
        const auto first =
            std::partition_point(warnings_.begin(), warnings_.end(),
                                 [owner](const KeptWarning& each) { return each.record < owner; });
        for (auto each = first; each != warnings_.end() && each->record == owner; ++each)
            command.warnings.push_back(each->warning);
    }
    line.warningsCut = kept.warningsCut;
    return line;
}

void LineIndex::draw(const Record& record, std::size_t number) {
    owners_.setPenWidth(std::max(record.penWidth, 1));
    owners_.setPenColor(static_cast<std::uint32_t>(number));
    owners_.moveTo(record.drawn.fromX, record.drawn.fromY);
    owners_.lineTo(record.drawn.toX, record.drawn.toY);
}

bool LineIndex::sweepDue() const {
    // Once as many lines came as the last sweep kept, a sweep costs each line added at most one
    // drawn again: the records stay few where few lines show. Where many do, at most one and
    // a half times the picture's pixels.
    return addedSinceSweep_ >= kLeastBetweenSweeps &&
           (addedSinceSweep_ >= keptBySweep_ || recordCount_ >= recordBudget_);
}

void LineIndex::dropHiddenRecords() {
    const QImage& image = owners_.image();
    std::vector<bool> shown(recordCount_, false);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const std::uint32_t owner = ownerOf(row[x]);
            if (owner < shown.size()) shown[owner] = true;
        }
    }
    // The records shown move down to the first numbers, in their order, and their warnings
    // with them.
    std::size_t kept = 0;
    auto from = warnings_.begin();
    auto to = warnings_.begin();
    for (std::size_t number = 0; number < recordCount_; ++number) {
        if (!shown[number]) continue;
        record(kept) = record(number);
        while (from != warnings_.end() && from->record < number) ++from;
        for (; from != warnings_.end() && from->record == number; ++from, ++to) {
            if (to != from) *to = std::move(*from);
            to->record = static_cast<std::uint32_t>(kept);
        }
        ++kept;
    }
    warnings_.erase(to, warnings_.end());
    recordCount_ = kept;
    blocks_.erase(blocks_.begin() + std::ptrdiff_t((kept + kBlockRecords - 1) / kBlockRecords),
                  blocks_.end());
    // Drawn again in their order, the lines still shown own the very pixels they owned: no
    // dropped line was drawn over any of them.
    owners_.clear();
    for (std::size_t number = 0; number < kept; ++number) draw(record(number), number);
    keptBySweep_ = kept;
    addedSinceSweep_ = 0;
}

}  // namespace zelva
