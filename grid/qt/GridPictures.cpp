#include "grid/qt/GridPictures.h"

#include <map>

#include "ui/qt/TransBmp.h"

namespace GridPictures {

QPixmap Transparent(int bitmapId) {
    static std::map<int, QPixmap> cache;
    auto it = cache.find(bitmapId);
    if (it != cache.end()) return it->second;
    CTransBmp bmp(bitmapId);
    QPixmap pm = bmp.TransparentPixmap();
    cache[bitmapId] = pm;
    return pm;
}

}  // namespace GridPictures
