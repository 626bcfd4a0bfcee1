// frmMain: Edit > Undo / Redo and File > Compare with...
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "base/text_ids.h"
#include "document/document_diff.h"
#include "frm_compare.h"
#include "frm_main.h"
#include "link/compared_document.h"
#include "program.h"
#include "window_helpers.h"
#include "window_names.h"

namespace tovel {

void frmMain::updateEditStates() {
    auto it = actions_.find(QStringLiteral("mnuEditUndo"));
    if (it == actions_.end()) return;
    DocumentSession& session = program_.session();
    session.history.settle(session.working, session.band);
    const EditHistory& history = session.history;
    auto name = [this](QAction* action, bool possible, int namedId, int plainId, const StepName& step) {
        action->setEnabled(possible);
        action->setText(possible ? program_.text(namedId).replace(QStringLiteral("%1"), stepText(step))
                                 : program_.text(plainId));
    };
    name(it->second, history.canUndo(), text_id::kUndoNamed, text_id::kMenuUndo, history.undoLabel());
    name(actions_.at(QStringLiteral("mnuEditRedo")), history.canRedo(), text_id::kRedoNamed, text_id::kMenuRedo,
         history.redoLabel());
}

QString frmMain::stepText(const StepName& step) const {
    if (step.textId == 0) return qs(step.english);
    QString text = program_.text(step.textId);
    text.replace(QStringLiteral("%1"), QString::number(step.number));
    return text.replace(QStringLiteral("%2"), qs(step.english));
}

void frmMain::undoEdit() {
    SetSaveEditData();  // a value still being typed is a step of its own first
    if (program_.session().undo()) showDocumentAgain();
    updateEditStates();
}

void frmMain::redoEdit() {
    SetSaveEditData();
    if (program_.session().redo()) showDocumentAgain();
    updateEditStates();
}

void frmMain::showDocumentAgain() {
    for (QMdiSubWindow* sub : loadedChildWindows())
        if (auto* view = dynamic_cast<DocumentView*>(sub->widget())) view->showDocument();
    LoadTree();  // group names and use
    ShowMainTxt();
}

void frmMain::compareWith() {
    SetSaveEditData();
    FileChoice choice;
    choice.mode = FileMode::Open;
    choice.filterText = toStd(program_.text(text_id::kCompareFileFilter)) + " (*.dat *.img)";
    choice.pattern = "*.dat";
    const auto path = program_.prompt().chooseFile(choice);
    if (!path || path->empty()) return;
    const ComparedDocument other = loadComparedDocument(program_.documents(), *path);
    if (!other.document) {
        program_.messages().showComposed(
            text_id::kCompareUnreadable,
            toStd(program_.text(text_id::kCompareUnreadable).replace(QStringLiteral("%1"), qs(other.error))),
            Buttons::Ok, Icon::Exclamation);
        return;
    }
    const DocumentSession& session = program_.session();
    auto* window = new FrmCompare(program_.texts(), FileNameOfPath(*path),
                                  documentDifferences(session.working, *other.document, session.band));
    window->setObjectName(QStringLiteral("FrmCompare"));
    QMdiSubWindow* sub = mdi_->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    mdi_->setActiveSubWindow(sub);
}

}  // namespace tovel
