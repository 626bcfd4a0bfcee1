// frmMain: building the menus, the toolbar, the navigation pane and the status bar.
#include <QAction>
#include <QActionGroup>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/text_code_page_choice.h"
#include "base/text_ids.h"
#include "frm_main.h"
#include "icons.h"
#include "program.h"
#include "splitter_bar.h"

namespace tovel {
namespace {

// The row kinds of kMenuBar: Menu starts a drop-down, Entry adds an action to it, and Separator
// adds a divider.
enum class Kind { Menu, Entry, Separator };

// One row of kMenuBar. name becomes the object name and the key in menus_ or actions_. textId is
// looked up by refreshCaptions and is 0 for separators.
struct MenuEntry {
    const char* name;
    int textId;
    Kind kind;
};

// The menu bar in display order: each Menu opens a new drop-down.
constexpr MenuEntry kMenuBar[] = {
    {"mnuFile", text_id::kMenuFile, Kind::Menu},
    {"mnuFileNew", text_id::kMenuFileNew, Kind::Entry},
    {"mnuFileOpen", text_id::kMenuFileOpen, Kind::Entry},
    {"mnuFileSave", text_id::kMenuFileSave, Kind::Entry},
    {"mnuFileSaveAs", text_id::kMenuFileSaveAs, Kind::Entry},
    {"mnuFileExportChannels", text_id::kMenuExportChannels, Kind::Entry},
    {"mnuFileExportCommon", text_id::kMenuExportCommon, Kind::Entry},
    {"mnuFileImportChannels", text_id::kMenuImportChannels, Kind::Entry},
    {"mnuFileBar0", 0, Kind::Separator},
    {"mnuFilePrint", text_id::kMenuFilePrint, Kind::Entry},
    {"mnuFilePrintPreview", text_id::kMenuFilePrintPreview, Kind::Entry},
    {"mnuFileExportPdf", text_id::kMenuFileExportPdf, Kind::Entry},
    {"mnuFileBarPrint", 0, Kind::Separator},
    {"mnuFileOpenBackup", text_id::kMenuOpenBackup, Kind::Entry},
    {"mnuFileCompare", text_id::kMenuCompare, Kind::Entry},
    {"mnuFileBar1", 0, Kind::Separator},
    {"mnuFileExit", text_id::kMenuFileExit, Kind::Entry},
    {"mnuModel", text_id::kMenuModel, Kind::Menu},
    {"mnuModelInfo", text_id::kMenuModelInfo, Kind::Entry},
    {"mnuEdit", text_id::kMenuEdit, Kind::Menu},
    {"mnuEditUndo", text_id::kMenuUndo, Kind::Entry},
    {"mnuEditRedo", text_id::kMenuRedo, Kind::Entry},
    {"mnuEditBarUndo", 0, Kind::Separator},
    {"mnuEditCut", text_id::kMenuCut, Kind::Entry},
    {"mnuEditCopy", text_id::kMenuCopy, Kind::Entry},
    {"mnuEditPaste", text_id::kMenuPaste, Kind::Entry},
    {"mnuEditDelete", text_id::kMenuDelete, Kind::Entry},
    {"mnuEditBarRows", 0, Kind::Separator},
    {"mnuChannelInfo", text_id::kMenuChannelInfo, Kind::Entry},
    {"mnuEditBar0", 0, Kind::Separator},
    {"mnuOptFeature", text_id::kMenuOptFeatures, Kind::Entry},
    {"mnuResetInit", text_id::kMenuResetMode, Kind::Entry},
    {"mnuToneTips", text_id::kMenuToneTips, Kind::Entry},
    {"mnuEditBar2", 0, Kind::Separator},
    {"mnuEmbeddedMsg", text_id::kMenuEmbeddedMsg, Kind::Entry},
    {"MnuLocalInfo", text_id::kMenuRadioInfo, Kind::Entry},
    {"mnuProgram", text_id::kMenuProgram, Kind::Menu},
    {"mnuReadFromRadio", text_id::kMenuReadRadio, Kind::Entry},
    {"mnuWriteToRadio", text_id::kMenuWriteRadio, Kind::Entry},
    {"MnuProPassWord", text_id::kMenuPassword, Kind::Entry},
    {"mnuProgramBar0", 0, Kind::Separator},
    {"mnuVerifyAfterWriting", text_id::kMenuVerifyWrite, Kind::Entry},
    {"mnuSet", text_id::kMenuSettings, Kind::Menu},
    {"mnuComm", text_id::kMenuCommPort, Kind::Entry},
    {"mnuLanguage", text_id::kMenuLanguage, Kind::Entry},
    {"MnuInit", text_id::kMenuInitSettings, Kind::Entry},
    {"mnuView", text_id::kMenuView, Kind::Menu},
    {"mnuTreeView", text_id::kMenuTreeView, Kind::Entry},
    {"mnuViewBar0", 0, Kind::Separator},
    {"mnuViewToolbar", text_id::kMenuToolbar, Kind::Entry},
    {"mnuViewStatusBar", text_id::kMenuStatusBar, Kind::Entry},
    {"mnuWindow", text_id::kMenuWindow, Kind::Menu},
    {"mnuWindowCascade", text_id::kMenuCascade, Kind::Entry},
    {"mnuWindowBar0", 0, Kind::Separator},
    {"mnuCloseAll", text_id::kMenuCloseAll, Kind::Entry},
    {"mnuWindowBar1", 0, Kind::Separator},
    {"mnuHelp", text_id::kMenuHelp, Kind::Menu},
    {"mnuHelpBar0", 0, Kind::Separator},
    {"mnuHelpAbout", text_id::kMenuAbout, Kind::Entry},
};

// Keyboard shortcuts of menu entries, shown in the menus: the platform's
// standard keys where there are some, else the usual ones. Writing the radio
// is kept off Ctrl+W, which closes a window in most programs.
struct MenuShortcut {
    // The standard key is used when the platform defines bindings for it; otherwise the usual key
    // string is used.
    const char* name;
    QKeySequence::StandardKey standard;
    const char* usual;
};

// buildMenus applies these. Each name must be an entry in kMenuBar, because actions_.at throws
// otherwise. UnknownKey has no bindings, so those rows always get their usual key.
const MenuShortcut kMenuShortcuts[] = {
    {"mnuFileNew", QKeySequence::New, "Ctrl+N"},
    {"mnuFileOpen", QKeySequence::Open, "Ctrl+O"},
    {"mnuFileSave", QKeySequence::Save, "Ctrl+S"},
    {"mnuFileSaveAs", QKeySequence::SaveAs, "Ctrl+Shift+S"},
    {"mnuFileExit", QKeySequence::Quit, "Ctrl+Q"},
    {"mnuFilePrint", QKeySequence::Print, "Ctrl+P"},
    {"mnuEditUndo", QKeySequence::Undo, "Ctrl+Z"},
    {"mnuEditRedo", QKeySequence::Redo, "Ctrl+Y"},
    {"mnuReadFromRadio", QKeySequence::UnknownKey, "Ctrl+R"},
    {"mnuWriteToRadio", QKeySequence::UnknownKey, "Ctrl+Shift+W"},
    {"mnuEditCut", QKeySequence::Cut, "Ctrl+X"},
    {"mnuEditCopy", QKeySequence::Copy, "Ctrl+C"},
    {"mnuEditPaste", QKeySequence::Paste, "Ctrl+V"},
    {"mnuEditDelete", QKeySequence::Delete, "Del"},
    {"mnuHelpAbout", QKeySequence::HelpContents, "F1"},  // until there is a help
};

// One toolbar slot. A non-empty key becomes the action's object name, its artwork icon key and the
// key passed to onToolButton.
struct ToolButton {
    const char* key;  // empty: a separator
    int tooltipId;
};

// Separators are written as empty keys. tooltipId is applied by refreshCaptions; toolbar buttons
// carry no text id.
constexpr ToolButton kToolBar[] = {
    {"NewFile", text_id::kToolNew},           {"OpenFile", text_id::kToolOpen},
    {"SaveFile", text_id::kToolSave},         {"", 0},
    {"Print", text_id::kToolPrint},           {"", 0},
    {"ReadRadio", text_id::kToolReadRadio},   {"CommSet", text_id::kToolCommPort},
    {"WriteRadio", text_id::kToolWriteRadio}, {"", 0},
    {"About", text_id::kToolAbout},
};

}  // namespace

// The loop keeps the most recent Menu as current. kMenuBar must therefore begin with a Menu row,
// since current is null until then.
void frmMain::buildMenus() {
    QMenu* current = nullptr;
    for (const auto& entry : kMenuBar) {
        const QString name = QString::fromLatin1(entry.name);
        switch (entry.kind) {
            case Kind::Menu:
                // Titles start empty; refreshCaptions fills them from the textId property.
                current = menuBar()->addMenu(QString());
                current->setObjectName(name);
                current->setProperty("textId", entry.textId);
                menus_[name] = current;
                break;
            case Kind::Separator: {
                QAction* bar = current->addSeparator();
                bar->setObjectName(name);
                break;
            }
            case Kind::Entry: {
                QAction* action = current->addAction(QString());
                action->setObjectName(name);
                action->setProperty("textId", entry.textId);
                // name is captured by value, so each entry reports its own name to onMenu.
                connect(action, &QAction::triggered, this, [this, name] { onMenu(name); });
                actions_[name] = action;
                break;
            }
        }
    }
    // These three entries start checked because the pane, toolbar and status bar start visible.
    for (const char* checked : {"mnuTreeView", "mnuViewToolbar", "mnuViewStatusBar"}) {
        QAction* action = actions_.at(QString::fromLatin1(checked));
        action->setCheckable(true);
        action->setChecked(true);
    }
    // Its check state is restored from the per-user store in load().
    actions_.at(QStringLiteral("mnuVerifyAfterWriting"))->setCheckable(true);
    // Below the last separator of the Window menu: one entry per open child
    // window, the active one checked; choosing an entry brings it to the front.
    QMenu* windowMenu = menus_.at(QStringLiteral("mnuWindow"));
    connect(windowMenu, &QMenu::aboutToShow, this, [this, windowMenu] {
        // Entries added on earlier openings are recognised by their windowListEntry property and
        // removed. deleteLater defers deleting them until control returns to the event loop.
        for (QAction* old : windowMenu->actions())
            if (old->property("windowListEntry").toBool()) {
                windowMenu->removeAction(old);
                old->deleteLater();
            }
        int n = 0;
        for (QMdiSubWindow* sub : mdi_->subWindowList()) {
            // Windows are numbered from 1 with an & mnemonic, so the first child window can be
            // chosen with the key 1. subWindowList includes every frame in the area, hidden ones
            // too.
            QAction* entry = windowMenu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
            entry->setObjectName(QStringLiteral("mnuWindowList_%1").arg(n));
            entry->setProperty("windowListEntry", true);
            entry->setCheckable(true);
            entry->setChecked(sub == mdi_->activeSubWindow());
            connect(entry, &QAction::triggered, this, [this, sub] { mdi_->setActiveSubWindow(sub); });
        }
    });
    // Undo and Redo name the step they take back; the history is brought up
    // to date as the menu opens.
    connect(menus_.at(QStringLiteral("mnuEdit")), &QMenu::aboutToShow, this, [this] { updateEditStates(); });
    for (const auto& shortcut : kMenuShortcuts) {
        // keyBindings is empty for UnknownKey and for standard keys the platform does not bind, so
        // the usual string is used as the fallback.
        QList<QKeySequence> keys = QKeySequence::keyBindings(shortcut.standard);
        if (keys.isEmpty()) keys << QKeySequence(QString::fromLatin1(shortcut.usual));
        actions_.at(QString::fromLatin1(shortcut.name))->setShortcuts(keys);
    }
    // NoRole stops Qt from moving Exit and About into the application menu on macOS, so both stay
    // where kMenuBar puts them.
    actions_.at(QStringLiteral("mnuFileExit"))->setMenuRole(QAction::NoRole);
    actions_.at(QStringLiteral("mnuHelpAbout"))->setMenuRole(QAction::NoRole);
    // The code page submenu is built after the table, because it is inserted before MnuInit, which
    // must already exist.
    buildTextCodePageMenu();
}

// Settings > the code page of the radio's and the documents' texts: follow the
// language, or one code page; the entry in use is checked when the menu opens.
void frmMain::buildTextCodePageMenu() {
    // A code page choice: std::nullopt means follow the language, and any other value fixes that
    // code page.
    struct Choice {
        const char* name;
        int textId;
        std::optional<TextCodePage> codePage;
    };
    const Choice choices[] = {
        {"mnuCodePageAuto", text_id::kMenuCodePageAuto, std::nullopt},
        {"mnuCodePageGbk", text_id::kMenuCodePageGbk, TextCodePage::Gbk},
        {"mnuCodePageCp1252", text_id::kMenuCodePageCp1252, TextCodePage::Windows1252},
        {"mnuCodePageLatin1", text_id::kMenuCodePageLatin1, TextCodePage::Latin1},
        {"mnuCodePageUtf8", text_id::kMenuCodePageUtf8, TextCodePage::Utf8},
    };
    const QString menuName = QStringLiteral("mnuTextCodePage");
    auto* menu = new QMenu(this);
    menu->setObjectName(menuName);
    menu->setProperty("textId", text_id::kMenuTextCodePage);
    menu->menuAction()->setObjectName(menuName + QStringLiteral("Entry"));
    // The submenu goes into the Settings menu just above MnuInit. It is also added to menus_, so
    // refreshCaptions sets its title.
    menus_.at(QStringLiteral("mnuSet"))->insertMenu(actions_.at(QStringLiteral("MnuInit")), menu);
    menus_[menuName] = menu;
    // A QActionGroup is exclusive by default, so choosing one entry unchecks the others.
    auto* group = new QActionGroup(menu);
    std::vector<std::pair<QAction*, std::optional<TextCodePage>>> entries;
    for (const Choice& choice : choices) {
        const QString name = QString::fromLatin1(choice.name);
        QAction* action = menu->addAction(QString());
        action->setObjectName(name);
        action->setProperty("textId", choice.textId);
        action->setCheckable(true);
        group->addAction(action);
        actions_[name] = action;
        entries.emplace_back(action, choice.codePage);
        connect(action, &QAction::triggered, this, [this, codePage = choice.codePage] { chooseTextCodePage(codePage); });
    }
    // entries is copied into the lambda. The check marks are recomputed on every opening from
    // settings().textCodePage, which may have changed elsewhere. The Auto entry matches when the
    // setting holds no value.
    connect(menu, &QMenu::aboutToShow, this, [this, entries] {
        for (const auto& [action, codePage] : entries) action->setChecked(codePage == program_.settings().textCodePage);
    });
}

void frmMain::chooseTextCodePage(std::optional<TextCodePage> codePage) {
    // A choice that could not be stored shows a message. The change signal is emitted in either
    // case, so listeners re-read the setting.
    if (!tovel::chooseTextCodePage(program_.settings(), codePage))
        program_.messages().show(text_id::kCodePageNotStored, Buttons::Ok, Icon::Exclamation);
    Q_EMIT program_.textCodePageChanged();
}

void frmMain::buildToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("tbToolBar"));
    // The toolbar cannot be moved. Its toggle action is hidden and context menus are disabled, so
    // the View menu is the only way to show or hide it.
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(24, 24));
    toolBar_->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    addToolBar(Qt::TopToolBarArea, toolBar_);
    for (const auto& button : kToolBar) {
        // An empty key marks a separator.
        if (!*button.key) {
            toolBar_->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(button.key);
        // The icon is looked up by the same key used for the object name and for onToolButton.
        QAction* action = toolBar_->addAction(artworkIcon(key), QString());
        action->setObjectName(key);
        action->setProperty("tooltipId", button.tooltipId);
        connect(action, &QAction::triggered, this, [this, key] { onToolButton(key); });
        actions_[key] = action;
    }
}

void frmMain::buildNavigationPane() {
    auto* central = new QWidget(this);
    // The central widget holds one row: the pane, the splitter bar and the MDI area, with no
    // margins or spacing between them.
    central->setObjectName(QStringLiteral("MDIClient"));
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    pane_ = new QWidget(central);
    pane_->setObjectName(QStringLiteral("Picture1"));
    // The starting width is 190 pixels; load() widens the pane to fit the longest node text.
    pane_->setFixedWidth(190);
    auto* paneLayout = new QVBoxLayout(pane_);
    paneLayout->setContentsMargins(2, 2, 0, 2);
    auto* frame = new QFrame(pane_);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    paneLayout->addWidget(frame);
    auto* frameLayout = new QVBoxLayout(frame);
    frameLayout->setContentsMargins(1, 1, 1, 1);
    frameLayout->setSpacing(0);

    auto* header = new QWidget(frame);
    header->setObjectName(QStringLiteral("PaneHeader"));
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Button);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(6, 0, 0, 0);
    paneLabel_ = new QLabel(header);
    paneLabel_->setObjectName(QStringLiteral("Label1"));
    QFont bold = paneLabel_->font();
    bold.setBold(true);
    paneLabel_->setFont(bold);
    headerRow->addWidget(paneLabel_, 1);
    auto* closeBar = new QToolBar(header);
    closeBar->setObjectName(QStringLiteral("Toolbar1"));
    closeBar->setIconSize(QSize(14, 14));
    closeBar->setStyleSheet(QStringLiteral("QToolBar { border: none; background: transparent; }"));
    QAction* hide = closeBar->addAction(artworkIcon(QStringLiteral("Close")), QString());
    hide->setObjectName(QStringLiteral("Toolbar1_Delete"));
    hide->setProperty("key", QStringLiteral("删除"));
    hide->setToolTip(QStringLiteral("关闭"));
    // Hiding goes through showNavigationPane, which also unchecks the View menu entry.
    connect(hide, &QAction::triggered, this, [this] { showNavigationPane(false); });
    headerRow->addWidget(closeBar);
    frameLayout->addWidget(header);

    tree_ = new QTreeWidget(frame);
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setFrameShape(QFrame::NoFrame);
    tree_->setIconSize(QSize(20, 20));
    tree_->setIndentation(16);
    tree_->setRootIsDecorated(true);
    // Clicks and activations, for example Enter on a node, both go to onTreeNode.
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { onTreeNode(item); });
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { onTreeNode(item); });
    frameLayout->addWidget(tree_, 1);
    row->addWidget(pane_);

    splitter_ = new SplitterBar(central);
    // The splitter reports the drag position, and dragSplitter turns it into a new pane width.
    splitter_->dragged = [this](int x) { dragSplitter(x); };
    row->addWidget(splitter_);

    mdi_ = new QMdiArea(central);
    mdi_->setObjectName(QStringLiteral("MDIArea"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The filter lets eventFilter see viewport resizes and re-tile the background.
    mdi_->viewport()->installEventFilter(this);
    // A stretch of 1 gives the MDI area all the width the pane and splitter do not use.
    row->addWidget(mdi_, 1);
    setCentralWidget(central);
}

void frmMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    bar->setSizeGripEnabled(true);
    // There are five panels: 0 holds the status text, 1 the model and band, 2 the port, 3 the date
    // and 4 the time. Panels 0 and 1 are normal widgets on the left; 2 to 4 are permanent widgets
    // on the right.
    for (int i = 0; i < 5; ++i) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("Panels_%1").arg(i + 1));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        panels_[i] = panel;
        // Model and band take the spare room; the others fit their text.
        if (i == 1) bar->addWidget(panel, 1);
        else if (i == 0) bar->addWidget(panel);
        else bar->addPermanentWidget(panel);
    }
    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("ClockTimer"));
    connect(clock_, &QTimer::timeout, this, [this] { refreshClock(); });
    // The clock ticks every second. refreshClock also runs once at once, so the date and time
    // panels are not empty during the first second.
    clock_->start(1000);
    refreshClock();
}

void frmMain::refreshClock() {
    // Dates use the yyyy-MM-dd format and times the 24-hour HH:mm:ss format.
    panels_[3]->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    panels_[4]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

}  // namespace tovel
