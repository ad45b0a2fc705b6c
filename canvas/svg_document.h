// SvgDocument: the text of an SVG file, written by hand rather than through a painter, so that
// its size is in pixels (a rasteriser then makes exactly the picture's size) and running out of
// memory is a std::bad_alloc from one growing string, with nothing half written anywhere and
// nothing left to flush while the exception unwinds. Lines come in the order they were drawn,
// grouped under the pen they were drawn with; colours are Windows colour values 0x00BBGGRR.
#pragma once

#include <cstdint>
#include <string>

#include <QByteArray>
#include <QSize>

namespace zelva {

class SvgDocument {
public:
    // A document of `size` pixels (view box 0 0 width height), white all over.
    explicit SvgDocument(QSize size);

    // A line drawn by a round-ended pen of `width`.
    void addLine(double fromX, double fromY, double toX, double toY, std::int32_t width,
                 std::uint32_t bgr);
    // A filled disc.
    void addDisc(double x, double y, double radius, std::uint32_t bgr);
    // Whole pixels filled: columns x .. x + width - 1, rows y .. y + height - 1.
    void addPixels(int x, int y, int width, int height, std::uint32_t bgr);
    // A picture, as PNG bytes, covering the document from its top-left corner at its own size.
    void addImage(const QByteArray& png, QSize size);

    // The document, ended; the object is left empty.
    std::string finish();

private:
    void endPenGroup();

    std::string text_;
    bool inPenGroup_ = false;
    std::int32_t penWidth_ = 0;
    std::uint32_t penBgr_ = 0;
};

}  // namespace zelva
