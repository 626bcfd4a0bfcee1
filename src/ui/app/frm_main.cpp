/*
 * Runs the main multiple-document window. The constructor builds the menus, toolbar, navigation
 * pane and status bar, then connects the document commands' view hooks and the undo history to
 * this window. load() must follow to restore the geometry, draw captions, fill the tree and create
 * the first document. Menu entries, toolbar buttons and tree nodes route through onMenu,
 * onToolButton and onTreeNode to either a child window made by a registered factory or a
 * registered command. updateCommandStates disables the entries whose factory or command is not
 * registered. Child windows are found again by their widget's object name, and a language change
 * is detected when the window is activated.
 */
#include "frm_main.h"

#include <QAction>
#include <QCloseEvent>
#include <QShowEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include "app/main_window_rules.h"
#include "background.h"
#include "base/text_ids.h"
#include "document/document_files.h"
#include "document/model.h"
#include "frm_about.h"
#include "frm_model_info.h"
#include "frm_set_language.h"
#include "icons.h"
#include "program.h"
#include "splitter_bar.h"
#include "window_helpers.h"
#include "window_names.h"

namespace tovel {
namespace {

// Menu entries that open a window of a later part, and those that run one of its commands.
const std::map<QString, QString>& windowOfEntry() {
    // The map is built once on first call. updateCommandStates calls actions_.at with every key,
    // so each key must name an action created by buildMenus, or std::out_of_range is thrown.
    static const std::map<QString, QString> entries{
        {QStringLiteral("mnuChannelInfo"), window_name::kChannelGrid},
        {QStringLiteral("mnuOptFeature"), window_name::kOptFeatures},
        {QStringLiteral("mnuResetInit"), window_name::kResetMode},
        {QStringLiteral("mnuToneTips"), window_name::kToneTips},
        {QStringLiteral("mnuEmbeddedMsg"), window_name::kEmbeddedMessage},
    };
    return entries;
}

const std::map<QString, QString>& commandOfEntry() {
    // Some commands have both a menu entry and a toolbar key, for example mnuReadFromRadio and
    // ReadRadio, and both names map to the same command. onToolButton also looks its keys up here,
    // which is how Print, ReadRadio, CommSet and WriteRadio reach their commands.
    static const std::map<QString, QString> entries{
        {QStringLiteral("MnuLocalInfo"), command_name::kReadRadioInfo},
        {QStringLiteral("mnuReadFromRadio"), command_name::kReadFromRadio},
        {QStringLiteral("ReadRadio"), command_name::kReadFromRadio},
        {QStringLiteral("mnuWriteToRadio"), command_name::kWriteToRadio},
        {QStringLiteral("WriteRadio"), command_name::kWriteToRadio},
        {QStringLiteral("MnuProPassWord"), command_name::kPassword},
        {QStringLiteral("mnuFileOpenBackup"), command_name::kOpenBackup},
        {QStringLiteral("mnuFilePrint"), command_name::kPrint},
        {QStringLiteral("Print"), command_name::kPrint},
        {QStringLiteral("mnuFilePrintPreview"), command_name::kPrintPreview},
        {QStringLiteral("mnuFileExportPdf"), command_name::kExportPdf},
        {QStringLiteral("mnuComm"), command_name::kPortSetting},
        {QStringLiteral("CommSet"), command_name::kPortSetting},
        {QStringLiteral("mnuFileExportChannels"), command_name::kExportChannels},
        {QStringLiteral("mnuFileExportCommon"), command_name::kExportCommon},
        {QStringLiteral("mnuFileImportChannels"), command_name::kImportChannels},
        {QStringLiteral("mnuEditCut"), command_name::kCutRows},
        {QStringLiteral("mnuEditCopy"), command_name::kCopyRows},
        {QStringLiteral("mnuEditPaste"), command_name::kPasteRows},
        {QStringLiteral("mnuEditDelete"), command_name::kDeleteRows},
    };
    return entries;
}

}  // namespace

frmMain::frmMain(Program& program) : program_(program) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(QIcon(radioPicture(64)));
    buildMenus();
    buildToolBar();
    buildNavigationPane();
    buildStatusBar();
    // NewDocTimer is single-shot with a 100 ms interval. startNewDocTimer stores one pending step
    // and restarts the timer, so a second call before it fires replaces the first step and
    // restarts the 100 ms.
    newDocTimer_ = new QTimer(this);
    newDocTimer_->setObjectName(QStringLiteral("NewDocTimer"));
    newDocTimer_->setSingleShot(true);
    newDocTimer_->setInterval(100);
    connect(newDocTimer_, &QTimer::timeout, this, [this] {
        // The step is moved out and the member explicitly set to null before running, because a
        // moved-from std::function is left unspecified. This also lets the step schedule a new
        // step through runLater without losing it.
        auto step = std::move(newDocStep_);
        newDocStep_ = nullptr;
        if (step) step();
    });
    // When the set of registered windows or commands changes, the enabled state of menu entries,
    // toolbar buttons and tree nodes is recomputed.
    connect(&program_, &Program::catalogueChanged, this, [this] { updateCommandStates(); });

    // Each set() call returns a Registration, which is kept in documentViews_. This lets the
    // document commands call back into this window for committing edits, closing windows, deferred
    // steps, replaced documents and title refreshes.
    DocumentViews& views = program_.commands().views();
    documentViews_.push_back(views.commitEdits.set([this] { SetSaveEditData(); }));
    documentViews_.push_back(views.closeDocumentWindows.set([this] { CloseCurAllWindows(); }));
    documentViews_.push_back(
        views.runLater.set([this](std::function<void()> step) { startNewDocTimer(std::move(step)); }));
    documentViews_.push_back(views.documentReplaced.set([this] { documentReplaced(); }));
    documentViews_.push_back(views.refreshTitle.set([this] { ShowMainTxt(); }));
    // history.changed is a plain callback, not held by a Registration, so the destructor has to
    // clear it itself.
    program_.session().history.changed = [this] { updateEditStates(); };
}

frmMain::~frmMain() { program_.session().history.changed = nullptr; }

void frmMain::load() {
    // The tone-tips entry is visible only in factory mode; LoadTree filters the tree's nodes by
    // the same flag.
    actions_.at(QStringLiteral("mnuToneTips"))->setVisible(program_.settings().factoryMode);
    splitter_->dragged = [this](int x) { dragSplitter(x); };
    // The check state comes from the per-user store, and onMenu writes it back whenever the entry
    // is toggled.
    actions_.at(QStringLiteral("mnuVerifyAfterWriting"))->setChecked(verifyAfterWriting(program_.userSettings()));
    // The stored geometry is in twips. Dividing by kTwipsPerPixel gives pixels, and closeEvent
    // multiplies back when storing. At 15 twips per pixel, a stored width of 9600 twips becomes
    // 640 pixels.
    WindowGeometry g = loadMainGeometry(program_.userSettings());
    setGeometry(fittedToScreen(QRect(g.left / kTwipsPerPixel, g.top / kTwipsPerPixel, g.width / kTwipsPerPixel,
                                     g.height / kTwipsPerPixel)));
    refreshCaptions();
    // captionLanguage records the language the captions were drawn in. Setting it here makes the
    // first checkLanguageChange a no-op instead of redrawing everything again.
    program_.settings().captionLanguage = program_.settings().uiLanguage;
    // LoadTree runs after refreshCaptions because the root node takes its text from paneLabel_,
    // which ShowMainTxt has just set.
    LoadTree();
    // The pane starts wide enough for the longest node.
    int widest = 0;
    // LoadTree always adds exactly one top-level item, so root is not null here.
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
        widest = std::max(widest, tree_->fontMetrics().horizontalAdvance(root->child(i)->text(0)));
    // The new width is the widest child text plus two indentations, the icon width and 24 pixels,
    // and never less than the current width. A 150-pixel text with indentation 16 and 20-pixel
    // icons gives 150+32+20+24 = 226.
    pane_->setFixedWidth(std::max(pane_->width(), widest + 2 * tree_->indentation() + tree_->iconSize().width() + 24));
    // The first document is created directly rather than through the 100 ms timer.
    LoadNewDoc2();
    updateCommandStates();
}

void frmMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Only the first non-spontaneous show fits the frame. Spontaneous shows come from the window
    // system, for example when the window is restored.
    if (event->spontaneous() || frameFitted_) return;
    frameFitted_ = true;
    const QRect frame = frameGeometry();
    // The whole frame, including the title bar and borders, is what must fit on the screen, not
    // just the client area.
    const QRect fitted = fittedToScreen(frame);
    if (fitted == frame) return;
    const QRect inner = geometry();
    // The fitted frame is shrunk by the frame's margins to get the client geometry that
    // setGeometry expects. With frame.left 100 and inner.left 108, the client area starts 8 pixels
    // inside fitted.left; the right and bottom deltas are negative.
    setGeometry(fitted.adjusted(inner.left() - frame.left(), inner.top() - frame.top(),
                                inner.right() - frame.right(), inner.bottom() - frame.bottom()));
}

void frmMain::refreshCaptions() {
    const auto& session = program_.session();
    const QString displayName = qs(ModelDisplayName(session.modelFamily));
    // The filter string is used by the file dialogs through fileDialogFilter().
    filter_ = program_.text(text_id::kFileFilter) + QStringLiteral(" (*.dat)");
    panels_[0]->setText(program_.text(text_id::kStatusPanel));
    // Panels 0 to 2 are set here; panels 3 and 4 hold the date and time, which refreshClock keeps
    // current.
    panels_[2]->setText(qs(portPanelText(toStd(program_.text(text_id::kStatusPort)), program_.settings().comPort)));
    panels_[1]->setText(qs(modelBandPanelText(toStd(displayName), session.bandText)));
    ShowMainTxt();
    LoadBKPic();
    // Texts are looked up from the textId and tooltipId properties set when the menus and toolbar
    // were built. A missing property reads as 0 and is skipped, so menu entries keep no tooltip
    // and toolbar buttons keep no text.
    for (auto& [name, menu] : menus_) menu->setTitle(program_.text(menu->property("textId").toInt()));
    for (auto& [name, action] : actions_) {
        if (int id = action->property("textId").toInt()) action->setText(program_.text(id));
        if (int id = action->property("tooltipId").toInt()) action->setToolTip(program_.text(id));
    }
    // Undo and Redo are named after steps in the current language, so they are refreshed after the
    // other texts.
    updateEditStates();
}

void frmMain::ShowMainTxt() {
    const auto& session = program_.session();
    const std::string displayName = ModelDisplayName(session.modelFamily);
    setWindowTitle(qs(mainWindowTitle(toStd(program_.text(text_id::kAppTitle)), displayName, session.bandText,
                                      toStd(program_.text(text_id::kTitleFile)), session.documentPath)));
    paneLabel_->setText(qs(displayName));
    // The guard is needed because load() calls this through refreshCaptions before LoadTree has
    // added the root.
    if (tree_->topLevelItemCount() > 0) tree_->topLevelItem(0)->setText(0, paneLabel_->text());
}

void frmMain::Change_Language() {
    refreshCaptions();
    LoadTree();
}

void frmMain::LoadTree() {
    // Clearing deletes the old items, so the tree is rebuilt with the current language's texts and
    // the current factory-mode filter.
    tree_->clear();
    auto* root = new QTreeWidgetItem(tree_, QStringList(paneLabel_->text()));
    // Qt::UserRole holds the node key and Qt::UserRole + 1 holds the window the node opens;
    // onTreeNode and updateCommandStates read both. The root's key is N0, which onTreeNode
    // ignores.
    root->setData(0, Qt::UserRole, QStringLiteral("N0"));
    root->setIcon(0, artworkIcon(QStringLiteral("N0")));
    for (const auto& node : navigationNodes(program_.settings().factoryMode)) {
        auto* item = new QTreeWidgetItem(root, QStringList(program_.text(node.textId)));
        item->setData(0, Qt::UserRole, QString::fromLatin1(node.key));
        item->setData(0, Qt::UserRole + 1, QString::fromLatin1(node.opens));
        item->setIcon(0, artworkIcon(QString::fromLatin1(node.key)));
    }
    root->setExpanded(true);
    // No node is left selected; the availability of each node is then recomputed.
    tree_->setCurrentItem(nullptr);
    updateCommandStates();
}

void frmMain::LoadBKPic() {
    // The path is programFolder/PIC/BK_<uiLanguage>.jpg, so language 2 gives BK_2.jpg.
    const QString path = qs((program_.settings().programFolder / "PIC" /
                             ("BK_" + std::to_string(program_.settings().uiLanguage) + ".jpg"))
                                .string());
    // The image is reloaded only when the path changes. Viewport resizes, which reach this method
    // through eventFilter, only re-tile the cached picture.
    if (path != picturePath_) {
        picturePath_ = path;
        picture_ = QImage(path);
    }
    QImage background = tiledBackground(picture_, mdi_->viewport()->size());
    // When tiling yields a null image, for example because no picture could be loaded, the
    // palette's Dark brush is used instead.
    if (background.isNull()) mdi_->setBackground(palette().brush(QPalette::Dark));
    else mdi_->setBackground(QBrush(background));
}

// Goes through the document commands' new-document path without any prompts; the toolbar's NewFile
// button uses this.
void frmMain::LoadNewDoc() { program_.commands().newWithoutQuestions(); }

void frmMain::LoadNewDoc2() {
    // Creates the document directly in the document store; load() uses this for the first
    // document.
    createNewDocument(program_.documents());
    refreshCaptions();
    ShowChildWindow(window_name::kChannelGrid);
    ShowMainTxt();
}

void frmMain::startNewDocTimer(std::function<void()> step) {
    newDocStep_ = std::move(step);
    newDocTimer_->start();
}

// Reached through the documentReplaced hook. Captions and tree are redrawn in the current
// language, the channel grid is shown or activated, and all child windows are cascaded.
void frmMain::documentReplaced() {
    Change_Language();
    ShowChildWindow(window_name::kChannelGrid);
    ShowMainTxt();
    mdi_->cascadeSubWindows();
}

QList<QMdiSubWindow*> frmMain::loadedChildWindows() const {
    QList<QMdiSubWindow*> loaded;
    // Hidden frames and frames without a widget are left out, so every lookup below sees only
    // visible child windows.
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (!sub->isHidden() && sub->widget()) loaded.append(sub);
    return loaded;
}

QWidget* frmMain::childWindow(const QString& windowName) const {
    for (QMdiSubWindow* sub : loadedChildWindows())
        if (sub->widget()->objectName() == windowName) return sub->widget();
    return nullptr;
}

QWidget* frmMain::currentChildWindow() const {
    QMdiSubWindow* sub = mdi_->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

QWidget* frmMain::ShowChildWindow(const QString& windowName) {
    // An already loaded window is activated rather than created twice; the loop finds the frame
    // that holds it.
    if (QWidget* loaded = childWindow(windowName)) {
        for (QMdiSubWindow* sub : loadedChildWindows())
            if (sub->widget() == loaded) mdi_->setActiveSubWindow(sub);
        return loaded;
    }
    const WindowFactory* factory = program_.windowFactory(windowName);
    // A window name with no registered factory, or a factory that returns null, yields null and
    // nothing is shown.
    if (!factory) return nullptr;
    QWidget* window = (*factory)(*this);
    if (!window) return nullptr;
    // The object name is what childWindow and UnloadWindowsNamed match on later.
    window->setObjectName(windowName);
    QMdiSubWindow* sub = mdi_->addSubWindow(window);
    // Closing the frame deletes it along with its widget, so a closed window drops out of the list
    // and the next ShowChildWindow builds a fresh one.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(window->windowIcon());
    window->show();
    // All child windows are cascaded before the new one is activated, so the new one ends up in
    // front.
    mdi_->cascadeSubWindows();
    mdi_->setActiveSubWindow(sub);
    return window;
}

void frmMain::UnloadWindowsNamed(const QString& windowName) {
    for (QMdiSubWindow* sub : loadedChildWindows())
        if (sub->widget()->objectName() == windowName) sub->close();
}

void frmMain::CloseCurAllWindows() {
    for (QMdiSubWindow* sub : loadedChildWindows()) sub->close();
}

void frmMain::SetSaveEditData() {
    // Only widgets that implement PendingEdit are asked to commit; for other widgets the
    // dynamic_cast yields null and they are skipped.
    for (QMdiSubWindow* sub : loadedChildWindows())
        if (auto* pending = dynamic_cast<PendingEdit*>(sub->widget())) pending->commitPendingEdit();
}

void frmMain::ReadRMGDataFromRadio() {
    // Any open radio information window is closed before the read runs, so it does not go on
    // showing the old results.
    UnloadWindowsNamed(window_name::kRadioInfo);
    runCommand(command_name::kReadRadioInfo);
}

void frmMain::runCommand(const QString& commandName) {
    // A command name with no registered handler does nothing.
    if (const CommandHandler* handler = program_.command(commandName)) (*handler)(*this);
}

void frmMain::updateCommandStates() {
    // A menu entry is enabled only when its target is currently registered; this is re-run on each
    // catalogueChanged signal.
    for (const auto& [entry, window] : windowOfEntry())
        actions_.at(entry)->setEnabled(program_.windowFactory(window) != nullptr);
    for (const auto& [entry, command] : commandOfEntry())
        actions_.at(entry)->setEnabled(program_.command(command) != nullptr);
    if (tree_->topLevelItemCount() == 0) return;
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem* item = root->child(i);
        const QString key = item->data(0, Qt::UserRole).toString();
        // Node N7 runs the radio information command instead of opening a window (see onTreeNode),
        // so its availability depends on that command.
        const bool available = key == QLatin1String("N7")
                                   ? program_.command(command_name::kReadRadioInfo) != nullptr
                                   : program_.windowFactory(item->data(0, Qt::UserRole + 1).toString()) != nullptr;
        item->setDisabled(!available);
    }
}

void frmMain::onMenu(const QString& name) {
    auto& commands = program_.commands();
    // The order of tests matters. MnuLocalInfo is also a key in commandOfEntry, but it is caught
    // first so that ReadRMGDataFromRadio closes the old information window. By the time triggered
    // arrives, checkable entries already hold their new check state, which the branches below
    // read.
    if (auto it = windowOfEntry().find(name); it != windowOfEntry().end()) ShowChildWindow(it->second);
    else if (name == QLatin1String("MnuLocalInfo")) ReadRMGDataFromRadio();
    else if (auto command = commandOfEntry().find(name); command != commandOfEntry().end()) runCommand(command->second);
    else if (name == QLatin1String("mnuFileNew")) commands.startNewDocument();
    else if (name == QLatin1String("mnuFileOpen")) commands.Open();
    else if (name == QLatin1String("mnuFileSave")) commands.Save();
    else if (name == QLatin1String("mnuFileSaveAs")) commands.saveAs();
    else if (name == QLatin1String("mnuFileExit")) close();
    else if (name == QLatin1String("mnuEditUndo")) undoEdit();
    else if (name == QLatin1String("mnuEditRedo")) redoEdit();
    else if (name == QLatin1String("mnuFileCompare")) compareWith();
    else if (name == QLatin1String("mnuModelInfo")) showModelDialog();
    else if (name == QLatin1String("mnuLanguage")) showLanguageDialog();
    else if (name == QLatin1String("MnuInit")) commands.initialiseSettings();
    else if (name == QLatin1String("mnuTreeView")) showNavigationPane(actions_.at(name)->isChecked());
    else if (name == QLatin1String("mnuViewToolbar")) toolBar_->setVisible(actions_.at(name)->isChecked());
    else if (name == QLatin1String("mnuViewStatusBar")) statusBar()->setVisible(actions_.at(name)->isChecked());
    else if (name == QLatin1String("mnuVerifyAfterWriting"))
        storeVerifyAfterWriting(program_.userSettings(), actions_.at(name)->isChecked());
    else if (name == QLatin1String("mnuWindowCascade")) mdi_->cascadeSubWindows();
    else if (name == QLatin1String("mnuCloseAll")) CloseCurAllWindows();
    else if (name == QLatin1String("mnuHelpAbout")) showAbout();
}

void frmMain::onToolButton(const QString& key) {
    auto& commands = program_.commands();
    // NewFile takes the path with no questions, while the menu's mnuFileNew goes through
    // startNewDocument. Keys not listed here are looked up in commandOfEntry.
    if (key == QLatin1String("NewFile")) LoadNewDoc();
    else if (key == QLatin1String("OpenFile")) commands.Open();
    else if (key == QLatin1String("SaveFile")) commands.Save();
    else if (key == QLatin1String("About")) showAbout();
    else if (auto command = commandOfEntry().find(key); command != commandOfEntry().end()) runCommand(command->second);
}

void frmMain::onTreeNode(QTreeWidgetItem* item) {
    // Both click and activation route here, so a disabled or missing item is ignored.
    if (!item || item->isDisabled()) return;
    const QString key = item->data(0, Qt::UserRole).toString();
    if (key == QLatin1String("N0")) return;
    // N7 reads the radio information instead of opening a window; every other node opens the
    // window stored in UserRole + 1.
    if (key == QLatin1String("N7")) return ReadRMGDataFromRadio();
    ShowChildWindow(item->data(0, Qt::UserRole + 1).toString());
}

void frmMain::showNavigationPane(bool visible) {
    // The splitter hides along with the pane. The menu check is synchronised so that the pane
    // header's close button and the View menu agree.
    pane_->setVisible(visible);
    splitter_->setVisible(visible);
    actions_.at(QStringLiteral("mnuTreeView"))->setChecked(visible);
}

void frmMain::dragSplitter(int x) {
    const int inner = centralWidget()->width();
    // paneWidthAfterDrag returns no value when the drag cannot be applied, and the pane then keeps
    // its width. The minimum width is given in twips and converted to pixels first.
    if (auto width = paneWidthAfterDrag(pane_->width(), x, kMinimumPaneTwips / kTwipsPerPixel, inner))
        pane_->setFixedWidth(*width);
}

void frmMain::showAbout() {
    // The dialog is modal and lives on the stack, so it is destroyed when exec() returns.
    frmAbout about(program_, this);
    about.exec();
}

void frmMain::showLanguageDialog() {
    {
        // The inner scope destroys the dialog before the language is checked.
        FrmSetLanguage dialog(program_, this);
        dialog.exec();
    }
    // The main window is activated again as the dialog closes.
    checkLanguageChange();
}

void frmMain::showModelDialog() {
    FrmModelInfo dialog(program_, this);
    dialog.exec();
}

void frmMain::checkLanguageChange() {
    Settings& settings = program_.settings();
    // Returns at once when nothing changed; this runs on every activation of the main window.
    if (settings.uiLanguage == settings.captionLanguage) return;
    settings.captionLanguage = settings.uiLanguage;
    // The language file is synced before the captions are redrawn, which happens inside
    // Change_Language. All child windows are then closed and the channel grid reopened, so the
    // grid is rebuilt in the new language.
    program_.syncLanguageFile();
    Change_Language();
    CloseCurAllWindows();
    ShowChildWindow(window_name::kChannelGrid);
}

bool frmMain::event(QEvent* event) {
    // Activation also arrives when a modal dialog of this window closes, so a language chosen in
    // any dialog takes effect then.
    if (event->type() == QEvent::WindowActivate) checkLanguageChange();
    return QMainWindow::event(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // Each resize of the MDI viewport re-tiles the background picture to the new size.
    if (watched == mdi_->viewport() && event->type() == QEvent::Resize) LoadBKPic();
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::closeEvent(QCloseEvent* event) {
    const QRect g = geometry();
    // The geometry and minimized state are stored before the exit is confirmed, so they are saved
    // even when the user cancels closing.
    storeMainGeometry(program_.userSettings(),
                      {g.x() * kTwipsPerPixel, g.y() * kTwipsPerPixel, g.width() * kTwipsPerPixel,
                       g.height() * kTwipsPerPixel},
                      isMinimized());
    // If confirmExit returns false, ignoring the event keeps the window open and skips the exit
    // steps.
    if (!program_.commands().confirmExit()) {
        event->ignore();
        return;
    }
    // The exit steps run before the child windows are closed.
    program_.runExitSteps();
    CloseCurAllWindows();
    event->accept();
}

}  // namespace tovel
