#pragma once
// The main window's background: the language's picture tiled over the
// frame. Its one-pixel border is dropped at the seams: columns 1..W-2 go side
// by side from x = 0 in steps of W-2 at full height, then rows 1..H-2 of that
// band go downwards from y = H-2 in steps of H-2.
#include <QImage>
#include <QSize>

namespace tovel {

// A null image when the picture has no inner part (or none was given).
QImage tiledBackground(const QImage& picture, QSize size);

}  // namespace tovel
