// The main window: tree and factory mode, the splitter, the stored geometry,
// the exit sequence, the commands of later parts, the background.
#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QKeySequence>
#include <QMap>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTreeWidget>

#include "app/background.h"
#include "app/main_window_rules.h"
#include "app/window_names.h"
#include "app/window_helpers.h"
#include "base/text_ids.h"
#include "document/document_files.h"
#include "ui_world.h"

namespace tovel::testing {
namespace {

// Fixture over UiWorld with the lookups the tests share: the tree found by object name, the keys
// of the root's children, values from the INI store the window writes on close, and a change that
// marks the document modified.
class MainWindowTest : public UiWorld {
protected:
    // Looked up by object name on each call, so it follows whichever main window startMain last
    // showed.
    QTreeWidget* treeView() { return main->findChild<QTreeWidget*>(QStringLiteral("TreeView1")); }
    QStringList nodeKeys() {
        QStringList keys;
        QTreeWidgetItem* root = treeView()->topLevelItem(0);
        // Keys come from the Qt::UserRole data of column 0 in tree order, so comparing the list
        // checks the order of the nodes as well as which ones are there.
        for (int i = 0; i < root->childCount(); ++i) keys << root->child(i)->data(0, Qt::UserRole).toString();
        return keys;
    }
    QVariant storedValue(const char* key) {
        // Opens the user-scope INI store under the organisation and the program's title; the main
        // window's geometry lives in its Settings group.
        QSettings store(QSettings::IniFormat, QSettings::UserScope, organisation, program->applicationTitle());
        return store.value(QStringLiteral("Settings/") + key);
    }
    void modifyDocument() {
        // Any change to the working record makes it differ from the saved one; the assertion
        // checks that the session notices.
        program->session().working.record.groupNames[2] = "EDITED";
        ASSERT_TRUE(isDocumentModified(program->session()));
    }
};

// A child window standing in for the windows of later parts.
WindowFactory plainWindow(const QString& title) {
    // The title is captured by value, so each call of the factory makes a fresh label; the minimum
    // size keeps the label visible as a subwindow.
    return [title](frmMain&) {
        auto* window = new QLabel(title);
        window->setWindowTitle(title);
        window->setMinimumSize(200, 120);
        return window;
    };
}

// Each pass makes its own program, and factory access is installed before makeProgram so that only
// the second pass starts in factory mode.
TEST_F(MainWindowTest, TreeHasSixNodesOrSevenInFactoryModeWithTheToneEntry) {
    for (bool factory : {false, true}) {
        SCOPED_TRACE(factory ? "factory mode" : "normal mode");
        if (factory) installFactoryAccess();
        makeProgram();
        startMain();
        ASSERT_EQ(treeView()->topLevelItemCount(), 1);
        QTreeWidgetItem* root = treeView()->topLevelItem(0);
        EXPECT_EQ(root->data(0, Qt::UserRole).toString(), "N0");
        EXPECT_EQ(root->text(0), "Tovel");
        EXPECT_TRUE(root->isExpanded());
        QStringList expected{"N1", "N2", "N13", "N6", "N7"};
        // Factory mode inserts N12 at index 3, giving N1, N2, N13, N12, N6, N7: six children plus
        // the root N0 make the seven nodes.
        if (factory) expected.insert(3, "N12");
        EXPECT_EQ(nodeKeys(), expected);
        EXPECT_EQ(root->child(0)->text(0).toStdString(), englishText(text_id::kTreeChannels));
        // The tone tips entry is visible only in factory mode.
        EXPECT_EQ(findAction("mnuToneTips")->isVisible(), factory);
    }
}

TEST_F(MainWindowTest, CaptionsTitleAndStatusPanels) {
    startMain();
    // The title joins the application title, the band in brackets, and the file name of a new
    // document, new.dat.
    EXPECT_EQ(main->windowTitle().toStdString(), englishText(text_id::kAppTitle) + "[Tovel:25.615 - 30.105 MHz][" +
                                                     englishText(text_id::kTitleFile) + ":new.dat]");
    EXPECT_EQ(panelText(1).toStdString(), englishText(text_id::kStatusPanel));
    EXPECT_EQ(panelText(2), "Tovel[25.615 - 30.105 MHz]");
    EXPECT_EQ(panelText(3).toStdString(), englishText(text_id::kStatusPort) + "3");
    // Panel 4 shows today's date, so the expected text is computed at run time; panel 5 is only
    // checked for being non-empty.
    EXPECT_EQ(panelText(4), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_FALSE(panelText(5).isEmpty());
    EXPECT_EQ(main->fileDialogFilter().toStdString(), englishText(text_id::kFileFilter) + " (*.dat)");
    EXPECT_EQ(findAction("mnuFileOpen")->text().toStdString(), englishText(text_id::kMenuFileOpen));
    EXPECT_EQ(findAction("OpenFile")->toolTip().toStdString(), englishText(text_id::kToolOpen));
}

TEST_F(MainWindowTest, SplitterDragKeepsThePaneBetweenItsLimits) {
    startMain();
    main->resize(900, 600);
    QApplication::processEvents();
    QWidget* pane = main->findChild<QWidget*>(QStringLiteral("Picture1"));
    QWidget* bar = main->findChild<QWidget*>(QStringLiteral("CommandMove"));
    const int inner = main->centralWidget()->width();
    const int start = pane->width();
    // Each drag presses at x 2, sends a move with the left button held and releases at x; the move
    // is sent directly, so no real pointer is needed. The test expects the pane to widen by the x
    // passed: drag(40) adds 40.
    auto drag = [&](int x) {
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 10));
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 10), bar->mapToGlobal(QPointF(x, 10)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(x, 10));
        QApplication::processEvents();
    };
    drag(40);
    EXPECT_EQ(pane->width(), start + 40);
    // Shrinks the pane to 20 pixels, which at 15 twips per pixel is the 300-twip lower limit.
    drag(-(start + 40 - 20));  // exactly 300 twips
    EXPECT_EQ(pane->width(), 20);
    // Once the pane is at the limit, neither a drag one pixel narrower nor a drag by the whole
    // inner width changes it; it keeps its 20 pixels.
    drag(-1);  // narrower than 300 twips
    EXPECT_EQ(pane->width(), 20);
    drag(inner);  // wider than the frame
    EXPECT_EQ(pane->width(), 20);
    // Moves without the button held do nothing.
    QMouseEvent hover(QEvent::MouseMove, QPointF(30, 10), bar->mapToGlobal(QPointF(30, 10)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &hover);
    EXPECT_EQ(pane->width(), 20);
}

TEST_F(MainWindowTest, GeometryIsKeptUnlessMinimised) {
    startMain();
    // The defaults (66, 66, 833 x 633) fitted, frame and all, to the offscreen screen of 800 x 800.
    ASSERT_EQ(main->screen()->availableGeometry(), QRect(0, 0, 800, 800));
    // The default client top of 1000 / 15 = 66 pixels survives the fit, so the frame's top is 66
    // less the title bar; the frame is narrowed to the screen's full 800 width.
    EXPECT_EQ(main->frameGeometry(), QRect(0, 1000 / 15 - (main->geometry().top() - main->frameGeometry().top()),
                                           800, main->frameGeometry().height()))
        << "defaults";
    // The default height of 9500 / 15 = 633 fits below a top of 66 on an 800-high screen, so it is
    // kept.
    EXPECT_EQ(main->geometry().height(), 9500 / 15);
    main->setGeometry(100, 80, 600, 500);
    ASSERT_TRUE(main->close());
    // Values are stored in twips, 15 per pixel: 100, 80 and 600 x 500 become 1500, 1200, 9000 and
    // 7500.
    EXPECT_EQ(storedValue("MainLeft").toString(), "1500");
    EXPECT_EQ(storedValue("MainTop").toString(), "1200");
    EXPECT_EQ(storedValue("MainWidth").toString(), "9000");
    EXPECT_EQ(storedValue("MainHeight").toString(), "7500");

    // A fresh program reads the store written by the close above and restores the same geometry.
    program.reset();
    makeProgram();
    startMain();
    EXPECT_EQ(main->geometry(), QRect(100, 80, 600, 500));
    main->setGeometry(10, 10, 400, 300);
    main->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(main->close());
    // The width stays 9000 from the first run instead of 400 x 15 = 6000.
    EXPECT_EQ(storedValue("MainWidth").toString(), "9000") << "a minimised window stores nothing";
}

TEST_F(MainWindowTest, StoredGeometryThatIsNotANumberKeepsItsDefault) {
    makeProgram();
    ASSERT_TRUE(program->start());
    {
        QSettings store(QSettings::IniFormat, QSettings::UserScope, organisation, program->applicationTitle());
        // -300 / 15 = -20 is taken; the empty top and the width "wide" are not numbers and keep
        // their defaults, 66 and 833; 6000 / 15 = 400 is taken.
        store.setValue("Settings/MainLeft", "-300");
        store.setValue("Settings/MainTop", "");
        store.setValue("Settings/MainWidth", "wide");
        store.setValue("Settings/MainHeight", "6000");
    }
    main = &program->showMainWindow();
    // Left -20 and the default width 833, fitted frame and all to the screen of 800 x 800.
    EXPECT_EQ(main->frameGeometry().left(), 0);
    EXPECT_EQ(main->frameGeometry().width(), 800);
    EXPECT_EQ(main->geometry().top(), 1000 / 15);
    EXPECT_EQ(main->geometry().height(), 400);
}

TEST_F(MainWindowTest, AStoredGeometryLargerThanTheScreenIsFittedToIt) {
    makeProgram();
    ASSERT_TRUE(program->start());
    {
        // Stored at a large display scale: 2540 x 1760 from (30, 40).
        QSettings store(QSettings::IniFormat, QSettings::UserScope, organisation, program->applicationTitle());
        store.setValue("Settings/MainLeft", "450");
        store.setValue("Settings/MainTop", "600");
        // 38100 / 15 = 2540 and 26400 / 15 = 1760 both exceed the offscreen screen, so the whole
        // frame is expected to equal the available area.
        store.setValue("Settings/MainWidth", "38100");
        store.setValue("Settings/MainHeight", "26400");
    }
    main = &program->showMainWindow();
    const QRect available = main->screen()->availableGeometry();
    const QRect shown = main->frameGeometry();
    EXPECT_EQ(shown, available) << shown.x() << ", " << shown.y() << ", " << shown.width() << " x " << shown.height();
}

TEST(FittedToScreen, ShrinksToTheAreaAndMovesJustEnoughToLieInside) {
    const QRect area(0, 0, 1280, 900);
    struct Case {
        const char* what;
        QRect wanted;
        QRect fitted;
    };
    // The size is clamped to the area first, then the rectangle moves only as far as needed: 900 +
    // 800 = 1700 passes 1280, so x becomes 1280 - 800 = 480, and 700 + 600 passes 900, so y
    // becomes 300.
    for (const Case& c : {Case{"inside", QRect(100, 50, 800, 600), QRect(100, 50, 800, 600)},
                          Case{"larger", QRect(30, 40, 2540, 1760), QRect(0, 0, 1280, 900)},
                          Case{"over the right and bottom", QRect(900, 700, 800, 600), QRect(480, 300, 800, 600)},
                          Case{"left of and above", QRect(-50, -10, 800, 600), QRect(0, 0, 800, 600)},
                          Case{"wider only", QRect(200, 100, 1500, 600), QRect(0, 100, 1280, 600)}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(fittedToScreen(c.wanted, area), c.fitted);
    }
    // The area need not start at the origin: a rectangle at (0, 0) is moved right onto a screen
    // that starts at x 1280.
    EXPECT_EQ(fittedToScreen(QRect(0, 0, 800, 600), QRect(1280, 0, 1920, 1080)), QRect(1280, 0, 800, 600))
        << "a second screen to the right";
}

TEST_F(MainWindowTest, ExitFollowsTheAnswerToTheSaveQuestion) {
    struct Case {
        const char* what;
        Answer answer;
        bool closes;
        bool written;
    };
    for (const Case& c : {Case{"cancel stays", Answer::Cancel, false, false},
                          Case{"no closes unsaved", Answer::No, true, false},
                          Case{"yes saves, then closes", Answer::Yes, true, true}}) {
        SCOPED_TRACE(c.what);
        // Each case builds a new program, so the previous case's close leaves nothing behind.
        makeProgram();
        startMain();
        int exitSteps = 0;
        program->addExitStep([&] { ++exitSteps; });
        modifyDocument();
        prompt.shown.clear();
        prompt.answers = {c.answer};
        // The file name carries the answer's number, so each case checks only the file its own Yes
        // could write.
        const auto target = documentPathOf("exit-" + std::to_string(static_cast<int>(c.answer)) + ".dat");
        prompt.files = {target.string()};
        // close() returns whether the window accepted the close; after Cancel it stays visible.
        EXPECT_EQ(main->close(), c.closes);
        EXPECT_EQ(main->isVisible(), !c.closes);
        EXPECT_EQ(prompt.shown.front(), text_id::kSaveChanges);
        EXPECT_EQ(std::filesystem::exists(target), c.written);
        // Steps registered with addExitStep run only when the close goes through.
        EXPECT_EQ(exitSteps, c.closes ? 1 : 0) << "the serial port closes only on the way out";
    }
    // An unmodified document closes without a question.
    makeProgram();
    startMain();
    prompt.shown.clear();
    EXPECT_TRUE(main->close());
    EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(MainWindowTest, LaterPartsEnableTheirEntriesWhenTheyRegister) {
    startMain();
    // Every entry whose part has not registered yet starts disabled.
    for (const char* name : {"mnuChannelInfo", "mnuOptFeature", "mnuReadFromRadio", "ReadRadio", "mnuComm",
                             "CommSet", "MnuLocalInfo", "MnuProPassWord", "mnuWriteToRadio"})
        EXPECT_FALSE(findAction(name)->isEnabled()) << name;
    EXPECT_TRUE(treeView()->topLevelItem(0)->child(0)->isDisabled());
    // Asking for an unregistered window yields nullptr rather than an empty subwindow.
    EXPECT_EQ(main->ShowChildWindow(window_name::kChannelGrid), nullptr);

    int reads = 0;
    // Registering the grid enables its menu entry and its tree node, the root's first child;
    // registering the read command enables both the toolbar button and the menu entry, which share
    // one callback, so two triggers count 2.
    program->registerWindow(window_name::kChannelGrid, plainWindow("grid"));
    program->registerCommand(command_name::kReadFromRadio, [&](frmMain&) { ++reads; });
    EXPECT_TRUE(findAction("mnuChannelInfo")->isEnabled());
    EXPECT_FALSE(treeView()->topLevelItem(0)->child(0)->isDisabled());
    EXPECT_TRUE(findAction("ReadRadio")->isEnabled());
    findAction("ReadRadio")->trigger();
    findAction("mnuReadFromRadio")->trigger();
    EXPECT_EQ(reads, 2);

    // A child window exists at most once.
    findAction("mnuChannelInfo")->trigger();
    QTreeWidgetItem* node = treeView()->topLevelItem(0)->child(0);
    Q_EMIT treeView()->itemClicked(node, 0);
    EXPECT_EQ(main->loadedChildWindows().size(), 1);
    EXPECT_NE(main->childWindow(window_name::kChannelGrid), nullptr);
    // Close All removes every loaded child window.
    findAction("mnuCloseAll")->trigger();
    EXPECT_TRUE(main->loadedChildWindows().isEmpty());
}

TEST_F(MainWindowTest, WindowMenuListsTheOpenChildWindows) {
    startMain();
    program->registerWindow(window_name::kChannelGrid, plainWindow("grid"));
    program->registerWindow(window_name::kOptFeatures, plainWindow("options"));
    findAction("mnuChannelInfo")->trigger();
    findAction("mnuOptFeature")->trigger();
    QMenu* menu = main->findChild<QMenu*>(QStringLiteral("mnuWindow"));
    // aboutToShow is emitted by hand to rebuild the list, as opening the menu would; only actions
    // with the windowListEntry property count, which sets the window list apart from the menu's
    // fixed entries.
    auto entries = [&] {
        Q_EMIT menu->aboutToShow();
        QList<QAction*> list;
        for (QAction* a : menu->actions())
            if (a->property("windowListEntry").toBool()) list << a;
        return list;
    };
    QList<QAction*> list = entries();
    ASSERT_EQ(list.size(), 2);
    QMdiArea* mdi = main->mdiArea();
    const QMdiSubWindow* active = mdi->activeSubWindow();
    ASSERT_NE(active, nullptr);
    // The one entry whose text ends with the active subwindow's title is checked.
    for (QAction* a : list) EXPECT_EQ(a->isChecked(), a->text().endsWith(active->windowTitle())) << a->text().toStdString();

    // Triggering the unchecked entry activates its subwindow.
    QAction* other = list[0]->isChecked() ? list[1] : list[0];
    other->trigger();
    EXPECT_NE(mdi->activeSubWindow(), active);
    EXPECT_EQ(entries().size(), 2) << "the list is rebuilt, not appended";
    findAction("mnuCloseAll")->trigger();
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(MainWindowTest, ViewEntriesShowAndHideTheirParts) {
    startMain();
    QWidget* pane = main->findChild<QWidget*>(QStringLiteral("Picture1"));
    QAction* tree = findAction("mnuTreeView");
    EXPECT_TRUE(tree->isChecked());
    // The tree pane's own close button hides the pane and unchecks View > Tree view, keeping the
    // two in step.
    main->findChild<QAction*>(QStringLiteral("Toolbar1_Delete"))->trigger();
    EXPECT_FALSE(pane->isVisible());
    EXPECT_FALSE(tree->isChecked());
    tree->trigger();
    EXPECT_TRUE(pane->isVisible());
    // One trigger of each toggle hides a part that starts out shown.
    findAction("mnuViewToolbar")->trigger();
    EXPECT_FALSE(main->findChild<QWidget*>(QStringLiteral("tbToolBar"))->isVisible());
    findAction("mnuViewStatusBar")->trigger();
    EXPECT_FALSE(main->findChild<QWidget*>(QStringLiteral("sbStatusBar"))->isVisible());
}

TEST_F(MainWindowTest, MenuEntriesShowTheirShortcutsAndTheKeysRunThem) {
    startMain();
    struct Case {
        const char* action;
        const char* keys;
    };
    for (const Case& c : {Case{"mnuFileNew", "Ctrl+N"}, Case{"mnuFileOpen", "Ctrl+O"}, Case{"mnuFileSave", "Ctrl+S"},
                          Case{"mnuFileSaveAs", "Ctrl+Shift+S"}, Case{"mnuFileExit", "Ctrl+Q"},
                          Case{"mnuReadFromRadio", "Ctrl+R"}, Case{"mnuWriteToRadio", "Ctrl+Shift+W"},
                          Case{"mnuEditCut", "Ctrl+X"}, Case{"mnuEditCopy", "Ctrl+C"},
                          Case{"mnuEditPaste", "Ctrl+V"}, Case{"mnuEditDelete", "Del"},
                          Case{"mnuHelpAbout", "F1"}, Case{"mnuEditUndo", "Ctrl+Z"}}) {
        SCOPED_TRACE(c.action);
        // Uses contains rather than equality because an action may carry more than one key
        // sequence.
        EXPECT_TRUE(findAction(c.action)->shortcuts().contains(QKeySequence(QString::fromLatin1(c.keys))))
            << findAction(c.action)->shortcut().toString().toStdString();
    }
    // No two entries share a key: an ambiguous shortcut runs neither.
    QMap<QKeySequence, QString> owners;
    // Every action under the main window is scanned; a sequence seen twice fails with the names of
    // both owners.
    for (QAction* action : main->findChildren<QAction*>())
        for (const QKeySequence& keys : action->shortcuts()) {
            EXPECT_FALSE(owners.contains(keys)) << keys.toString().toStdString() << " of "
                                                << owners.value(keys).toStdString() << " and "
                                                << action->objectName().toStdString();
            owners.insert(keys, action->objectName());
        }

    // The keys reach the commands: Ctrl+O asks for a document, Ctrl+Shift+S for a name.
    main->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    QTest::keySequence(main, QKeySequence(QStringLiteral("Ctrl+O")));
    QTest::keySequence(main, QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    // Each key sequence leaves one file choice with the prompt; Open and Save are told apart by
    // their mode.
    ASSERT_EQ(prompt.fileChoices.size(), 2u);
    EXPECT_EQ(prompt.fileChoices[0].mode, FileMode::Open);
    EXPECT_EQ(prompt.fileChoices[1].mode, FileMode::Save);
}

TEST(BackgroundTest, TilesDropThePictureBorderAtTheSeams) {
    // A 5 x 4 picture whose pixels encode their column and row.
    QImage picture(5, 4, QImage::Format_RGB32);
    for (int x = 0; x < 5; ++x)
        for (int y = 0; y < 4; ++y) picture.setPixel(x, y, qRgb(x * 10, y * 10, 0));
    // Border columns 0 and 4 are dropped, leaving 3 columns per tile: x 0..7 read columns 1, 2, 3,
    // 1, 2, 3, 1, 2.
    QImage tiled = tiledBackground(picture, QSize(8, 7));
    ASSERT_EQ(tiled.size(), QSize(8, 7));
    // Columns 1..3 repeat from x = 0 in steps of 3.
    const int columns[] = {1, 2, 3, 1, 2, 3, 1, 2};
    // Rows 0..3 of the band at y = 0..1, then rows 1..2 of the band from y = 2 in steps of 2.
    const int rows[] = {0, 1, 1, 2, 1, 2, 1};
    // Every pixel is checked, and a failure reports its position.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 7; ++y)
            EXPECT_EQ(tiled.pixel(x, y), qRgb(columns[x] * 10, rows[y] * 10, 0)) << x << "," << y;
    // A null picture gives a null result, and so does a 2 x 2 one, which has no column left once
    // its border is dropped.
    EXPECT_TRUE(tiledBackground(QImage(), QSize(8, 7)).isNull());
    EXPECT_TRUE(tiledBackground(QImage(2, 2, QImage::Format_RGB32), QSize(8, 7)).isNull());
}

}  // namespace
}  // namespace tovel::testing
