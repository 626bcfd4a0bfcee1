/*
 * Builds the tiled background in two passes: first a band of the picture repeated across the
 * width, then that band stacked downwards.
 */
#include "background.h"

#include <QPainter>

namespace tovel {

QImage tiledBackground(const QImage& picture, QSize size) {
    const int w = picture.width() - 2;
    const int h = picture.height() - 2;
    if (picture.isNull() || w <= 0 || h <= 0 || size.isEmpty()) return {};
    QImage band(size.width(), picture.height(), QImage::Format_RGB32);
    band.fill(Qt::black);
    {
        QPainter p(&band);
        // E.g. a 34-pixel-wide picture gives w = 32: columns 1..32 are drawn at x = 0, 32, 64,
        // ..., and the last copy is clipped at the band's edge.
        for (int x = 0; x < size.width(); x += w) p.drawImage(x, 0, picture, 1, 0, w, picture.height());
    }
    QImage result(size, QImage::Format_RGB32);
    result.fill(Qt::black);
    QPainter p(&result);
    p.drawImage(0, 0, band);
    // The first copy keeps the band's top row; each later copy skips both its top and bottom rows.
    for (int y = h; y < size.height(); y += h) p.drawImage(0, y, band, 0, 1, size.width(), h);
    return result;
}

}  // namespace tovel
