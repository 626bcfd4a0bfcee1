#pragma once
// The pictures of the installation: the tiled background of the main window
// (one per interface language) and the splash pictures shown at start-up.
#include <QImage>

namespace tovel::pictures {

inline constexpr int kEnglish = 1;
inline constexpr int kChinese = 2;

// Every text is drawn in this font; it holds both the Latin letters and the
// Simplified Chinese characters.
inline constexpr const char* kFontFamily = "Noto Sans CJK SC";

// The main window tiles the background without the picture's outermost pixel
// on each side, so the tile is 256 + 2 pixels wide and high, and its inner
// 256 x 256 pixels repeat without a seam.
QImage drawBackgroundTile(int language);

// About 480 x 300: product name, model family, "CPS" and the subtitle of the language.
QImage drawSplash(int language);

}  // namespace tovel::pictures
