#pragma once
// Rules of the main window that do not need a window: its title and status
// texts, the navigation tree's nodes, the limits of the navigation pane's
// splitter and the position and size kept in the per-user settings store.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/user_settings.h"

namespace tovel {

// Positions and sizes are stored in twips: 15 twips to a pixel at 96 dpi.
inline constexpr int kTwipsPerPixel = 15;

// Position and size of the main window, in twips.
struct WindowGeometry {
    int left = 1000;
    int top = 1000;
    int width = 12500;
    int height = 9500;
    bool operator==(const WindowGeometry&) const = default;
};

// Section "Settings", keys "MainLeft", "MainTop", "MainWidth", "MainHeight".
// A key that is missing or not a whole number keeps its default.
WindowGeometry loadMainGeometry(const UserSettingsStore& store);
// Stores the four values, unless the window is minimised: a minimised
// window's position means nothing to the next run.
void storeMainGeometry(UserSettingsStore& store, const WindowGeometry& geometry, bool minimised);

// Section "Settings", key "VerifyAfterWriting": 1 reads the memory back after
// every write and compares it with what was sent; off when missing.
bool verifyAfterWriting(const UserSettingsStore& store);
void storeVerifyAfterWriting(UserSettingsStore& store, bool verify);

// Title: text 12000 "[" display name ":" band "]" "[" text 12009 ":" file name "]".
std::string mainWindowTitle(std::string_view appTitle, std::string_view displayName,
                            std::string_view bandText, std::string_view fileCaption,
                            std::string_view documentPath);

// Status panel 2: display name "[" band "]"; panel 3: text 12008 and the port number.
std::string modelBandPanelText(std::string_view displayName, std::string_view bandText);
std::string portPanelText(std::string_view portCaption, int comPort);

// A node of the navigation tree under the root "N0": its key, the text id of
// its caption and the window (or command) it opens.
struct NavigationNode {
    const char* key;
    int textId;
    const char* opens;
};
// "N1", "N2", "N13", "N12" (factory mode only), "N6", "N7", in this order.
std::vector<NavigationNode> navigationNodes(bool factoryMode);

// The navigation pane's splitter: dragging by x from a pane of paneWidth gives
// the new width when it is at least minimumWidth and at most the frame's inner
// width; otherwise the pane keeps its width (nothing).
inline constexpr int kMinimumPaneTwips = 300;
std::optional<int> paneWidthAfterDrag(int paneWidth, int x, int minimumWidth, int innerWidth);

}  // namespace tovel
