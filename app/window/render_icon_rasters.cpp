// render-icon-rasters: a build step. Draws an SVG icon at each size the window icon carries and
// writes them as C++ source defining zelva::kIconRasters (app/window/icon_rasters.h).
//   render-icon-rasters ICON.svg OUT.cpp
#include <cstdio>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// What window managers and task bars ask for, and twice the common one for scaled screens.
constexpr int kSizes[] = {16, 24, 32, 48, 64};

QByteArray rasterSource(QSvgRenderer& renderer, int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    QByteArray source = "const std::uint32_t kPixels" + QByteArray::number(size) + "[] = {";
    for (int y = 0; y < size; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        source += "\n   ";
        for (int x = 0; x < size; ++x) source += " 0x" + QByteArray::number(row[x], 16) + "u,";
    }
    return source + "\n};\n";
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: render-icon-rasters ICON.svg OUT.cpp\n", stderr);
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render-icon-rasters: cannot read %s\n", argv[1]);
        return 1;
    }
    QByteArray source =
        "// Written by render-icon-rasters from the icon's SVG at build time.\n"
        "#include \"app/window/icon_rasters.h\"\n\nnamespace zelva {\nnamespace {\n\n";
    QByteArray table = "constexpr IconRaster kRasters[] = {";
    for (int size : kSizes) {
        source += rasterSource(renderer, size) + "\n";
        table += "{" + QByteArray::number(size) + ", kPixels" + QByteArray::number(size) + "}, ";
    }
    source += table +
              "};\n\n}  // namespace\n\nconst std::span<const IconRaster> kIconRasters = "
              "kRasters;\n\n}  // namespace zelva\n";
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size() || !out.flush()) {
        std::fprintf(stderr, "render-icon-rasters: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
