// frmMain: building the menus, the toolbar, the navigation pane and the status bar.
#include <QAction>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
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

#include "frm_main.h"
#include "icons.h"
#include "splitter_bar.h"

namespace tovel {
namespace {

enum class Kind { Menu, Entry, Separator };

struct MenuEntry {
    const char* name;
    int textId;
    Kind kind;
};

// The menu bar in display order: each Menu opens a new drop-down.
constexpr MenuEntry kMenuBar[] = {
    {"mnuFile", 10000, Kind::Menu},
    {"mnuFileNew", 10001, Kind::Entry},
    {"mnuFileOpen", 10002, Kind::Entry},
    {"mnuFileSave", 10003, Kind::Entry},
    {"mnuFileSaveAs", 10004, Kind::Entry},
    {"mnuFileBar0", 0, Kind::Separator},
    {"mnuFileBar1", 0, Kind::Separator},
    {"mnuFileExit", 10006, Kind::Entry},
    {"mnuModel", 10100, Kind::Menu},
    {"mnuModelInfo", 10101, Kind::Entry},
    {"mnuEdit", 10200, Kind::Menu},
    {"mnuChannelInfo", 10201, Kind::Entry},
    {"mnuEditBar0", 0, Kind::Separator},
    {"mnuOptFeature", 10202, Kind::Entry},
    {"mnuResetInit", 10222, Kind::Entry},
    {"mnuToneTips", 10221, Kind::Entry},
    {"mnuEditBar2", 0, Kind::Separator},
    {"mnuEmbeddedMsg", 10206, Kind::Entry},
    {"MnuLocalInfo", 10207, Kind::Entry},
    {"mnuProgram", 10300, Kind::Menu},
    {"mnuReadFromRadio", 10301, Kind::Entry},
    {"mnuWriteToRadio", 10302, Kind::Entry},
    {"MnuProPassWord", 10303, Kind::Entry},
    {"mnuSet", 10400, Kind::Menu},
    {"mnuComm", 10401, Kind::Entry},
    {"mnuLanguage", 10402, Kind::Entry},
    {"MnuInit", 10403, Kind::Entry},
    {"mnuView", 10500, Kind::Menu},
    {"mnuTreeView", 10501, Kind::Entry},
    {"mnuViewBar0", 0, Kind::Separator},
    {"mnuViewToolbar", 10502, Kind::Entry},
    {"mnuViewStatusBar", 10503, Kind::Entry},
    {"mnuWindow", 10600, Kind::Menu},
    {"mnuWindowCascade", 10601, Kind::Entry},
    {"mnuWindowBar0", 0, Kind::Separator},
    {"mnuCloseAll", 10602, Kind::Entry},
    {"mnuWindowBar1", 0, Kind::Separator},
    {"mnuHelp", 10700, Kind::Menu},
    {"mnuHelpBar0", 0, Kind::Separator},
    {"mnuHelpAbout", 10702, Kind::Entry},
};

struct ToolButton {
    const char* key;  // empty: a separator
    int tooltipId;
};

constexpr ToolButton kToolBar[] = {
    {"NewFile", 11000}, {"OpenFile", 11001}, {"SaveFile", 11002}, {"", 0},
    {"Print", 11003},   {"", 0},             {"ReadRadio", 11004}, {"CommSet", 11005},
    {"WriteRadio", 11006}, {"", 0},          {"About", 11007},
};

}  // namespace

void frmMain::buildMenus() {
    QMenu* current = nullptr;
    for (const auto& entry : kMenuBar) {
        const QString name = QString::fromLatin1(entry.name);
        switch (entry.kind) {
            case Kind::Menu:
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
                connect(action, &QAction::triggered, this, [this, name] { onMenu(name); });
                actions_[name] = action;
                break;
            }
        }
    }
    for (const char* checked : {"mnuTreeView", "mnuViewToolbar", "mnuViewStatusBar"}) {
        QAction* action = actions_.at(QString::fromLatin1(checked));
        action->setCheckable(true);
        action->setChecked(true);
    }
    // Below the last separator of the Window menu: one entry per open child
    // window, the active one checked; choosing an entry brings it to the front.
    QMenu* windowMenu = menus_.at(QStringLiteral("mnuWindow"));
    connect(windowMenu, &QMenu::aboutToShow, this, [this, windowMenu] {
        for (QAction* old : windowMenu->actions())
            if (old->property("windowListEntry").toBool()) {
                windowMenu->removeAction(old);
                old->deleteLater();
            }
        int n = 0;
        for (QMdiSubWindow* sub : mdi_->subWindowList()) {
            QAction* entry = windowMenu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
            entry->setObjectName(QStringLiteral("mnuWindowList_%1").arg(n));
            entry->setProperty("windowListEntry", true);
            entry->setCheckable(true);
            entry->setChecked(sub == mdi_->activeSubWindow());
            connect(entry, &QAction::triggered, this, [this, sub] { mdi_->setActiveSubWindow(sub); });
        }
    });
    actions_.at(QStringLiteral("mnuFileExit"))->setMenuRole(QAction::NoRole);
    actions_.at(QStringLiteral("mnuHelpAbout"))->setMenuRole(QAction::NoRole);
}

void frmMain::buildToolBar() {
    toolBar_ = new QToolBar(this);
    toolBar_->setObjectName(QStringLiteral("tbToolBar"));
    toolBar_->setMovable(false);
    toolBar_->setIconSize(QSize(24, 24));
    toolBar_->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    addToolBar(Qt::TopToolBarArea, toolBar_);
    for (const auto& button : kToolBar) {
        if (!*button.key) {
            toolBar_->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(button.key);
        QAction* action = toolBar_->addAction(artworkIcon(key), QString());
        action->setObjectName(key);
        action->setProperty("tooltipId", button.tooltipId);
        connect(action, &QAction::triggered, this, [this, key] { onToolButton(key); });
        actions_[key] = action;
    }
}

void frmMain::buildNavigationPane() {
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("MDIClient"));
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    pane_ = new QWidget(central);
    pane_->setObjectName(QStringLiteral("Picture1"));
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
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { onTreeNode(item); });
    connect(tree_, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* item) { onTreeNode(item); });
    frameLayout->addWidget(tree_, 1);
    row->addWidget(pane_);

    splitter_ = new SplitterBar(central);
    splitter_->dragged = [this](int x) { dragSplitter(x); };
    row->addWidget(splitter_);

    mdi_ = new QMdiArea(central);
    mdi_->setObjectName(QStringLiteral("MDIArea"));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->viewport()->installEventFilter(this);
    row->addWidget(mdi_, 1);
    setCentralWidget(central);
}

void frmMain::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("sbStatusBar"));
    bar->setSizeGripEnabled(true);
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
    panels_[0]->setText(QStringLiteral("Status"));
    clock_ = new QTimer(this);
    clock_->setObjectName(QStringLiteral("ClockTimer"));
    connect(clock_, &QTimer::timeout, this, [this] { refreshClock(); });
    clock_->start(1000);
    refreshClock();
}

void frmMain::refreshClock() {
    panels_[3]->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    panels_[4]->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}

}  // namespace tovel
