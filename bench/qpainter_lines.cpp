// qpainter-lines: the plain drawing loop that zelva-render is measured against. It draws the
// segments of a segment file with QPainter on the same picture zelva-render paints (a white
// 792 x 766 QImage, Format_RGB32, aliased, a black solid pen of the file's width with round
// ends and joins) and saves it as PNG the way zelva-render --output does (QSaveFile: a new file,
// synced to disk, renamed into place); it parses no script.
//   qpainter-lines SEGMENTS OUT.png
#include <cstdio>

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QSaveFile>

#include "bench/segment_file.h"

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fputs("usage: qpainter-lines SEGMENTS OUT.png\n", stderr);
        return 2;
    }
    const auto list = zelva::bench::readSegmentFile(argv[1]);
    if (!list) {
        std::fprintf(stderr, "qpainter-lines: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage image(792, 766, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, list->penWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const auto& s : list->segments) painter.drawLine(QPoint(s.x1, s.y1), QPoint(s.x2, s.y2));
    painter.end();
    QSaveFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        std::fprintf(stderr, "qpainter-lines: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
