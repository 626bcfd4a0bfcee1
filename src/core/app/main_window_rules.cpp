/*
 * Keeps the main window's rules free of any window. Geometry and the verify flag go through the
 * UserSettingsStore interface as decimal texts under the section "Settings". Titles, status texts,
 * tree nodes and splitter limits are built only from plain values the caller passes in.
 */
#include "app/main_window_rules.h"

#include "base/text.h"
#include "base/text_ids.h"

namespace tovel {
namespace {

constexpr const char* kSection = "Settings";

// Leaves value untouched unless the key exists, passes isNumeric and lies within ±1e9, so each
// caller's default survives bad input. The bound also keeps the cast to int in range: a stored
// 5000000000 leaves MainLeft at 1000.
void readInto(const UserSettingsStore& store, const char* key, int& value) {
    auto text = store.read(kSection, key);
    if (!text || !isNumeric(*text)) return;
    long number = TextToLongOr(*text, value);
    if (number >= -1000000000L && number <= 1000000000L) value = static_cast<int>(number);
}

}  // namespace

WindowGeometry loadMainGeometry(const UserSettingsStore& store) {
    WindowGeometry geometry;
    readInto(store, "MainLeft", geometry.left);
    readInto(store, "MainTop", geometry.top);
    readInto(store, "MainWidth", geometry.width);
    readInto(store, "MainHeight", geometry.height);
    return geometry;
}

bool verifyAfterWriting(const UserSettingsStore& store) {
    int value = 0;
    readInto(store, "VerifyAfterWriting", value);
    // Only exactly 1 turns verification on; 0, 2 or a missing key all read as off.
    return value == 1;
}

void storeVerifyAfterWriting(UserSettingsStore& store, bool verify) {
    store.write(kSection, "VerifyAfterWriting", verify ? "1" : "0");
}

void storeMainGeometry(UserSettingsStore& store, const WindowGeometry& geometry, bool minimised) {
    if (minimised) return;
    store.write(kSection, "MainLeft", std::to_string(geometry.left));
    store.write(kSection, "MainTop", std::to_string(geometry.top));
    store.write(kSection, "MainWidth", std::to_string(geometry.width));
    store.write(kSection, "MainHeight", std::to_string(geometry.height));
}

std::string mainWindowTitle(std::string_view appTitle, std::string_view displayName,
                            std::string_view bandText, std::string_view fileCaption,
                            std::string_view documentPath) {
    std::string title(appTitle);
    title += "[";
    title += displayName;
    title += ":";
    title += bandText;
    title += "][";
    title += fileCaption;
    title += ":";
    title += FileNameOfPath(documentPath);
    title += "]";
    return title;
}

std::string modelBandPanelText(std::string_view displayName, std::string_view bandText) {
    return std::string(displayName) + "[" + std::string(bandText) + "]";
}

std::string portPanelText(std::string_view portCaption, int comPort) {
    return std::string(portCaption) + std::to_string(comPort);
}

std::vector<NavigationNode> navigationNodes(bool factoryMode) {
    std::vector<NavigationNode> nodes{
        {"N1", text_id::kTreeChannels, "frmCommChInfo"},
        {"N2", text_id::kTreeOptFeatures, "FrmOptFeatures"},
        {"N13", text_id::kTreeResetMode, "FrmResetMode"},
    };
    // The factory-only node sits between N13 and N6, so normal mode yields five nodes and factory
    // mode six.
    if (factoryMode) nodes.push_back({"N12", text_id::kTreeToneTips, "FrmToneTips"});
    nodes.push_back({"N6", text_id::kTreeEmbeddedMsg, "FrmEmbMsg"});
    nodes.push_back({"N7", text_id::kTreeRadioInfo, "FrmRadioInfo"});
    return nodes;
}

std::optional<int> paneWidthAfterDrag(int paneWidth, int x, int minimumWidth, int innerWidth) {
    // Example: a 2000-twip pane dragged by x = -1800 gives 200, below a 300 minimum, so nothing.
    // Dragged by x = 500 it gives 2500, which is accepted when the inner width is at least 2500.
    int width = paneWidth + x;
    if (width < minimumWidth || width > innerWidth) return std::nullopt;
    return width;
}

}  // namespace tovel
