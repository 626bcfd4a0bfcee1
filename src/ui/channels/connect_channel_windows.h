#pragma once
// Connects the channel grid and the channel editor to the main window: the
// grid opens from the menu, the tree node "N1", and after New and Open; the
// editor opens from the grid as a child window of its own.
#include <QString>

namespace tovel {

class Program;

inline const QString kChannelEditorWindow = QStringLiteral("FrmCHInfoEdit");

void connectChannelWindows(Program& program);

}  // namespace tovel
