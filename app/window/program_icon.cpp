#include "app/window/program_icon.h"

#include <QImage>
#include <QPixmap>

#include "app/window/icon_rasters.h"

namespace zelva {

QIcon programIcon() {
    QIcon icon;
    for (const IconRaster& raster : kIconRasters) {
        // The pixels are constant and live as long as the program: the image only borrows them.
        const QImage image(reinterpret_cast<const uchar*>(raster.pixels), raster.size, raster.size,
                           QImage::Format_ARGB32_Premultiplied);
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace zelva
