#pragma once
// Connects the prompt-tone window to the main window: it opens from the menu
// entry mnuToneTips and the tree node "N12", both offered in factory mode.
namespace tovel {

class Program;

void connectToneTips(Program& program);

}  // namespace tovel
