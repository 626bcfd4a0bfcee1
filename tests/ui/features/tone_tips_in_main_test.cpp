// The prompt-tone window inside the main window: offered in factory mode
// only, opened from the menu and the tree at most once, closed by a change of
// language.
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTreeWidget>

#include "channels/connect_channel_windows.h"
#include "features/connect_tone_tips.h"
#include "ui_world.h"
#include "window_names.h"

namespace tovel::testing {
namespace {

// Fixture for the prompt-tone window tests. Start runs installFactoryAccess only when factory is
// true, and before makeProgram. Both connect calls come after the program exists and before
// startMain, so the main window is started with the channel windows and the tone tips already
// wired in.
class ToneTipsInMain : public UiWorld {
protected:
    void Start(bool factory) {
        if (factory) installFactoryAccess();
        makeProgram();
        connectChannelWindows(*program);  // the grid opens with the document
        connectToneTips(*program);
        startMain();
    }
    // Searches only the direct children of the first top-level item of TreeView1, matching key
    // against the data stored in column 0 under Qt::UserRole. It returns nullptr when no child
    // carries the key, which the non-factory test checks for "N12".
    QTreeWidgetItem* treeNode(const QString& key) const {
        QTreeWidgetItem* root = main->findChild<QTreeWidget*>(QStringLiteral("TreeView1"))->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->data(0, Qt::UserRole).toString() == key) return root->child(i);
        return nullptr;
    }
    // Counts every loaded sub-window whose widget is named kToneTips. A second opened copy
    // therefore shows as 2; childWindow, which returns a single widget, would not reveal it.
    int toneWindows() const {
        int count = 0;
        for (QMdiSubWindow* sub : main->loadedChildWindows())
            if (sub->widget()->objectName() == window_name::kToneTips) ++count;
        return count;
    }
    // Gives the widget inside the MDI area's active sub-window, or nullptr when none is active.
    // This lets it be compared directly with what childWindow returns.
    QWidget* activeWindow() const {
        QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
        return active ? active->widget() : nullptr;
    }
};

TEST_F(ToneTipsInMain, OutsideFactoryModeThereIsNoWayToOpenIt) {
    // Without factory access the menu entry exists but is hidden, and the tree's first level has
    // no "N12" child.
    Start(false);
    EXPECT_FALSE(findAction("mnuToneTips")->isVisible());
    EXPECT_EQ(treeNode("N12"), nullptr);
}

TEST_F(ToneTipsInMain, MenuAndTreeOpenOneWindowAndBringItToTheFront) {
    Start(true);
    QAction* entry = findAction("mnuToneTips");
    ASSERT_TRUE(entry->isVisible());
    ASSERT_TRUE(entry->isEnabled());
    QTreeWidgetItem* node = treeNode("N12");
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->isDisabled());

    // Triggering the menu entry must both open the window and make it the active one.
    entry->trigger();
    QWidget* tones = main->childWindow(window_name::kToneTips);
    ASSERT_NE(tones, nullptr);
    EXPECT_EQ(activeWindow(), tones);

    // Another window in front; the tree brings the same window back.
    main->mdiArea()->activateNextSubWindow();
    // This assertion makes sure the tree click below has something to do: if tones were still
    // active, the later EXPECT on activeWindow would pass trivially.
    ASSERT_NE(activeWindow(), tones);
    // Emitting itemClicked directly drives the tree's handler without positioning a mouse. Column
    // 0 is the one whose UserRole data holds the key.
    Q_EMIT main->findChild<QTreeWidget*>(QStringLiteral("TreeView1"))->itemClicked(node, 0);
    EXPECT_EQ(toneWindows(), 1);
    EXPECT_EQ(main->childWindow(window_name::kToneTips), tones);
    EXPECT_EQ(activeWindow(), tones);
    // A second trigger of the menu entry must also reuse the open window rather than add one.
    entry->trigger();
    EXPECT_EQ(toneWindows(), 1);
}

TEST_F(ToneTipsInMain, ALanguageChangeClosesIt) {
    Start(true);
    findAction("mnuToneTips")->trigger();
    ASSERT_EQ(toneWindows(), 1);
    // Changing uiLanguage alone does nothing until checkLanguageChange is called. The close is
    // then awaited with waitFor, so a close that takes effect on a later turn of the event loop
    // still passes.
    program->settings().uiLanguage = kChinese;
    main->checkLanguageChange();
    ASSERT_TRUE(waitFor([&] { return toneWindows() == 0; }));
}

}  // namespace
}  // namespace tovel::testing
