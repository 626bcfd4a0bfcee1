#pragma once
// The program's own artwork, drawn at run time: toolbar buttons, tree nodes,
// the application icon.
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace tovel {

// Toolbar keys ("NewFile", "OpenFile", "SaveFile", "Print", "ReadRadio",
// "CommSet", "WriteRadio", "About"), "Close", and tree keys ("N0".."N13").
QIcon artworkIcon(const QString& key);
// The radio drawn at size x size pixels (application icon, about box).
QPixmap radioPicture(int size);

}  // namespace tovel
