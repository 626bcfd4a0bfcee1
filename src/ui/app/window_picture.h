#pragma once
// Pictures of windows as drawn on screen, for the screenshot runs: the window
// under a title strip (the offscreen platform draws no frames), as PNG.
#include <QImage>
#include <QString>

class QWidget;

namespace tovel {

// Runs the event loop for 100 ms so that layouts, polishing and pending paints finish.
void letWindowsSettle();

// The window as drawn, under a strip that shows its window title.
QImage titledPicture(QWidget* window);

// Shows the window, lets it settle and writes its picture (titled or as drawn)
// to file, naming the file on standard output; false, with a message on
// standard error after the program's name, when the file cannot be written.
bool saveWindowPicture(QWidget* window, const QString& file, bool titled = true);

}  // namespace tovel
