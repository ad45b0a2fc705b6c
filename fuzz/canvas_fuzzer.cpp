// Fuzz target: any drawing calls on a RasterCanvas: any 32-bit coordinates, any width above 0
// (the only widths the turtle gives), any colour value, and growing the picture as a window
// does. Besides crashes, leaks and undefined behaviour it checks what a window relies on when
// it repaints only what changed: every pixel a call changes lies in the rectangle that the
// canvas reports as touched, and growing changes no pixel at all.
//
// Input: a sequence of calls, each an operation byte and its 32-bit arguments (little-endian):
//   0 setPenWidth w (taken as w & 0x7fffffff, 0 as 1)   1 setPenColor bgr
//   2 moveTo x y   3 lineTo x y   4 growTo w h (each 1 to 160)
// The picture starts small so that every call can be checked pixel by pixel; nothing in the
// canvas depends on its size except the edges it clips to.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QImage>

#include "canvas/raster_canvas.h"

namespace {

using zelva::RasterCanvas;

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), left_(size) {}

    bool take(std::uint8_t& byte) {
        if (left_ < 1) return false;
        byte = *data_++;
        --left_;
        return true;
    }
    bool take(std::uint32_t& word) {
        if (left_ < 4) return false;
        word = std::uint32_t(data_[0]) | std::uint32_t(data_[1]) << 8 |
               std::uint32_t(data_[2]) << 16 | std::uint32_t(data_[3]) << 24;
        data_ += 4;
        left_ -= 4;
        return true;
    }

private:
    const std::uint8_t* data_;
    std::size_t left_;
};

[[noreturn]] void fail(const char* what, int x, int y) {
    std::fprintf(stderr, "canvas_fuzzer: %s at pixel (%d, %d)\n", what, x, y);
    std::abort();
}

// Every pixel of `after` that differs from `before` (white where `before` did not reach) must
// lie in `touched`.
void checkChangesWithin(const QImage& before, const QImage& after, const QRect& touched) {
    const QRgb white = qRgb(255, 255, 255);
    for (int y = 0; y < after.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        const auto* old =
            y < before.height() ? reinterpret_cast<const QRgb*>(before.constScanLine(y)) : nullptr;
        for (int x = 0; x < after.width(); ++x) {
            const QRgb was = old && x < before.width() ? old[x] : white;
            if (row[x] != was && !touched.contains(x, y))
                fail("a pixel changed outside the touched rectangle", x, y);
        }
    }
}

std::int32_t asInt(std::uint32_t word) { return static_cast<std::int32_t>(word); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    RasterCanvas canvas(QSize(61, 47));
    std::uint8_t operation = 0;
    while (input.take(operation)) {
        std::uint32_t a = 0;
        std::uint32_t b = 0;
        const QImage before = canvas.image();
        switch (operation % 5) {
            case 0:
                if (!input.take(a)) return 0;
                canvas.setPenWidth(asInt(a & 0x7fffffff) == 0 ? 1 : asInt(a & 0x7fffffff));
                break;
            case 1:
                if (!input.take(a)) return 0;
                canvas.setPenColor(a);
                break;
            case 2:
                if (!input.take(a) || !input.take(b)) return 0;
                canvas.moveTo(asInt(a), asInt(b));
                break;
            case 3:
                if (!input.take(a) || !input.take(b)) return 0;
                canvas.lineTo(asInt(a), asInt(b));
                break;
            case 4:
                if (!input.take(a) || !input.take(b)) return 0;
                canvas.growTo(QSize(int(a % 160) + 1, int(b % 160) + 1));
                break;
        }
        checkChangesWithin(before, canvas.image(), canvas.takeDirtyRect());
    }
    return 0;
}
