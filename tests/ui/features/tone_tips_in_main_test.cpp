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

class ToneTipsInMain : public UiWorld {
protected:
    void Start(bool factory) {
        if (factory) InstallFactoryAccess();
        MakeProgram();
        ConnectChannelWindows(*program);  // the grid opens with the document
        ConnectToneTips(*program);
        StartMain();
    }
    QTreeWidgetItem* Node(const QString& key) const {
        QTreeWidgetItem* root = main->findChild<QTreeWidget*>(QStringLiteral("TreeView1"))->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->data(0, Qt::UserRole).toString() == key) return root->child(i);
        return nullptr;
    }
    int ToneWindows() const {
        int count = 0;
        for (QMdiSubWindow* sub : main->loadedChildWindows())
            if (sub->widget()->objectName() == window_name::kToneTips) ++count;
        return count;
    }
    QWidget* ActiveWindow() const {
        QMdiSubWindow* active = main->mdiArea()->activeSubWindow();
        return active ? active->widget() : nullptr;
    }
};

TEST_F(ToneTipsInMain, OutsideFactoryModeThereIsNoWayToOpenIt) {
    Start(false);
    EXPECT_FALSE(Action("mnuToneTips")->isVisible());
    EXPECT_EQ(Node("N12"), nullptr);
}

TEST_F(ToneTipsInMain, MenuAndTreeOpenOneWindowAndBringItToTheFront) {
    Start(true);
    QAction* entry = Action("mnuToneTips");
    ASSERT_TRUE(entry->isVisible());
    ASSERT_TRUE(entry->isEnabled());
    QTreeWidgetItem* node = Node("N12");
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->isDisabled());

    entry->trigger();
    QWidget* tones = main->childWindow(window_name::kToneTips);
    ASSERT_NE(tones, nullptr);
    EXPECT_EQ(ActiveWindow(), tones);

    // Another window in front; the tree brings the same window back.
    main->mdiArea()->activateNextSubWindow();
    ASSERT_NE(ActiveWindow(), tones);
    Q_EMIT main->findChild<QTreeWidget*>(QStringLiteral("TreeView1"))->itemClicked(node, 0);
    EXPECT_EQ(ToneWindows(), 1);
    EXPECT_EQ(main->childWindow(window_name::kToneTips), tones);
    EXPECT_EQ(ActiveWindow(), tones);
    entry->trigger();
    EXPECT_EQ(ToneWindows(), 1);
}

TEST_F(ToneTipsInMain, ALanguageChangeClosesIt) {
    Start(true);
    Action("mnuToneTips")->trigger();
    ASSERT_EQ(ToneWindows(), 1);
    program->settings().uiLanguage = kChinese;
    main->checkLanguageChange();
    ASSERT_TRUE(WaitFor([&] { return ToneWindows() == 0; }));
}

}  // namespace
}  // namespace tovel::testing
