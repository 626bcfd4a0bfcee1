#pragma once
// Connects the radio-feature windows to the main window: the optional
// features (menu mnuOptFeature, tree node "N2"), the reset mode (mnuResetInit,
// "N13") and the embedded message (mnuEmbeddedMsg, "N6"), each a child window
// that exists at most once.
namespace tovel {

class Program;

void connectFeatureWindows(Program& program);

}  // namespace tovel
