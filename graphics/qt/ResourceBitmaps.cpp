#include "graphics/qt/ResourceBitmaps.h"

#include <QImage>

#include "app/ResourceFiles.h"
#include "graphics/TextGlyph.h"

namespace resource_bitmaps {

namespace {

class QtResourceBitmaps : public BitmapResourcePort {
public:
    std::optional<DeviceImage> LoadBitmap(int resourceId) override {
        const QString path = QString::fromStdString(resources::Folder()) + QString("bitmaps/%1.xpm").arg(resourceId);
        QImage picture;
        if (!picture.load(path) || picture.isNull()) return std::nullopt;
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        DeviceImage image;
        image.width = picture.width();
        image.height = picture.height();
        image.pixels.reserve(static_cast<size_t>(image.width) * static_cast<size_t>(image.height));
        for (int y = 0; y < image.height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
            image.pixels.insert(image.pixels.end(), row, row + image.width);
        }
        return image;
    }
};

}  // namespace

void Install() {
    static QtResourceBitmaps bitmaps;
    if (!BitmapResources()) SetBitmapResources(&bitmaps);
}

}  // namespace resource_bitmaps
