#pragma once
// frmMain: the program's only top-level window, a multiple-document frame.
// It holds the menus, the toolbar tbToolBar, the navigation pane (Picture1
// with Frame1, Toolbar1, Label1 and TreeView1, resized by CommandMove), the
// status bar sbStatusBar and the tiled background; it routes every command,
// keeps its position and size in the per-user store, switches the language
// and runs the exit sequence.
#include <QImage>
#include <QMainWindow>
#include <QString>

#include <functional>
#include <optional>
#include <map>
#include <vector>

#include "base/registration.h"
#include "base/text_code_page.h"
#include "document/step_name.h"

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace tovel {

class Program;
class SplitterBar;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(Program& program);
    ~frmMain() override;

    Program& program() { return program_; }
    QMdiArea* mdiArea() const { return mdi_; }

    // Load: factory-mode entries, position and size, captions, tree, a new document.
    void load();

    // Window title and Label1 / the tree's root.
    void ShowMainTxt();
    // Caption refresh followed by LoadTree.
    void Change_Language();
    void LoadTree();
    void LoadBKPic();
    // Closes every child window, then creates a new document 100 ms later.
    void LoadNewDoc();
    // Creates a new document at once, refreshes captions, shows the channel grid.
    void LoadNewDoc2();
    void CloseCurAllWindows();
    // Every child window with an edit in progress commits it.
    void SetSaveEditData();
    void ReadRMGDataFromRadio();

    // Gives a loaded child window of that name the focus, or creates and shows
    // it and cascades the child windows. Null when no such window is registered.
    QWidget* ShowChildWindow(const QString& windowName);
    void UnloadWindowsNamed(const QString& windowName);
    // The loaded child window of that name, or null.
    QWidget* childWindow(const QString& windowName) const;
    // The child window the user works in (even while the main window is not
    // active), or null.
    QWidget* currentChildWindow() const;
    QList<QMdiSubWindow*> loadedChildWindows() const;

    // MDIForm_Activate: runs the language change when the UI language differs
    // from the language the captions were drawn in.
    void checkLanguageChange();

    // Hooks of the document commands.
    void startNewDocTimer(std::function<void()> step);
    void documentReplaced();

    // Text 9001 followed by " (*.dat)".
    QString fileDialogFilter() const { return filter_; }

    // Edit > Undo / Redo: pending edits are committed first, then the step is
    // taken back or again and every open window shows the document anew.
    void undoEdit();
    void redoEdit();
    // Undo and Redo enabled and named after the steps they would take.
    void updateEditStates();
    // An undo step's name in the interface's language.
    QString stepText(const StepName& step) const;
    // File > Compare with...: asks for a document, memory image or backup and
    // lists its differences from the working document.
    void compareWith();

    // Opens the modal dialogs of this window.
    void showAbout();
    void showLanguageDialog();
    void showModelDialog();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The first show fits the frame, once the window system has given it one, to the screen.
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool frameFitted_ = false;  // the first show has fitted the frame to the screen
    void buildMenus();
    void buildTextCodePageMenu();
    void chooseTextCodePage(std::optional<TextCodePage> codePage);
    void buildToolBar();
    void buildNavigationPane();
    void buildStatusBar();
    void refreshCaptions();
    void refreshClock();
    void updateCommandStates();
    void onMenu(const QString& name);
    void onToolButton(const QString& key);
    void onTreeNode(QTreeWidgetItem* item);
    void openWindowOrCommand(const QString& target);
    void runCommand(const QString& commandName);
    void showDocumentAgain();
    void dragSplitter(int x);
    void showNavigationPane(bool visible);

    Program& program_;
    QMdiArea* mdi_ = nullptr;
    std::map<QString, QAction*> actions_;  // menu entries and toolbar buttons by name
    std::map<QString, QMenu*> menus_;
    QToolBar* toolBar_ = nullptr;          // tbToolBar
    QWidget* pane_ = nullptr;              // Picture1
    QLabel* paneLabel_ = nullptr;          // Label1
    QTreeWidget* tree_ = nullptr;          // TreeView1
    SplitterBar* splitter_ = nullptr;      // CommandMove
    QLabel* panels_[5] = {};               // sbStatusBar panels 1..5
    QTimer* clock_ = nullptr;
    QTimer* newDocTimer_ = nullptr;        // NewDocTimer
    std::function<void()> newDocStep_;
    QString filter_;
    QString picturePath_;  // the background picture loaded last
    QImage picture_;
    std::vector<Registration> documentViews_;  // the document commands reach this window while it exists
};

}  // namespace tovel
