/*
 * Carries out the main window's document commands on the shared session in ctx_. It asks the user
 * through ctx_.messages and reaches the windows only through the hooks in views_. Open,
 * startNewDocument and replaceWith first offer to save. They then close the document windows,
 * build the new document (through runLater when registered) and announce it with documentReplaced.
 * Saving ends in Write, which refreshes the title only after a successful write.
 */
#include "document/document_commands.h"

#include "base/text.h"
#include "base/text_ids.h"

namespace tovel {

void DocumentCommands::commitPendingEdits() {
    views_.commitEdits();
}

// Save dialogs start at the current document path; Open dialogs get no preset path.
FileChoice DocumentCommands::datChoice(FileMode mode) const {
    FileChoice choice;
    choice.mode = mode;
    choice.filterText = ctx_.messages.text(text_id::kFileFilter) + " (*.dat)";
    choice.pattern = "*.dat";
    if (mode == FileMode::Save) choice.presetPath = ctx_.session.documentPath;
    return choice;
}

DocumentCommands::Offer DocumentCommands::offerToSave(bool askBeforeWriting) {
    // Edits still open in a window are committed first so the modified check sees them.
    commitPendingEdits();
    if (!isDocumentModified(ctx_.session)) return Offer::NotWanted;
    switch (ctx_.messages.show(text_id::kSaveChanges, Buttons::YesNoCancel, Icon::Warning)) {
        case Answer::Yes:
            // An untitled document asks for a name first, as Save As does.
            if (askBeforeWriting || ctx_.session.untitled)
                return Save() ? Offer::Saved : Offer::SaveFailed;
            // A titled document without askBeforeWriting is written straight to its path with no
            // further question.
            return Write(ctx_.session.documentPath) ? Offer::Saved : Offer::SaveFailed;
        case Answer::No: return Offer::NotWanted;
        // Cancel, and any answer other than Yes or No, ends as Cancelled.
        default: return Offer::Cancelled;
    }
}

void DocumentCommands::startNewDocument() {
    // Cancel at the save question does not stop New; the confirmation below does.
    // A save the user asked for that did not happen stops it, so nothing is lost.
    if (offerToSave(false) == Offer::SaveFailed) return;
    if (ctx_.messages.show(text_id::kConfirmNew, Buttons::OkCancel, Icon::Warning) != Answer::Ok) return;
    newWithoutQuestions();
}

void DocumentCommands::newWithoutQuestions() {
    views_.closeDocumentWindows();
    // The new document is built inside a step so that it can run after the closed windows are
    // gone. initialSettings is cleared only after createNewDocument has run, so the flag set by
    // initialiseSettings is still in place during it.
    auto step = [this] {
        createNewDocument(ctx_);
        views_.documentReplaced();
        ctx_.session.initialSettings = false;
    };
    if (views_.runLater) views_.runLater(step);
    else step();
}

bool DocumentCommands::replaceWith(std::function<void(DocumentSession&)> fill) {
    // Only a cancelled question or a failed save stops the replacement; No goes ahead and the
    // changes are dropped.
    if (Offer offer = offerToSave(false); offer == Offer::Cancelled || offer == Offer::SaveFailed) return false;
    views_.closeDocumentWindows();
    // fill is moved into the step, so it stays alive until runLater invokes it.
    auto step = [this, fill = std::move(fill)] {
        createNewDocument(ctx_);
        fill(ctx_.session);
        views_.documentReplaced();
    };
    if (views_.runLater) views_.runLater(step);
    else step();
    return true;
}

void DocumentCommands::initialiseSettings() {
    ctx_.session.initialSettings = true;
    startNewDocument();
}

bool DocumentCommands::Open() {
    if (Offer offer = offerToSave(false); offer == Offer::Cancelled || offer == Offer::SaveFailed) return false;
    auto path = ctx_.messages.prompt().chooseFile(datChoice(FileMode::Open));
    // A dismissed dialog or an empty path returns before any window closes, leaving everything as
    // it was.
    if (!path || path->empty()) return false;
    views_.closeDocumentWindows();
    // The windows close before the file is read; documentReplaced is called only when opening
    // succeeds.
    if (!openDocumentFile(ctx_, *path)) return false;
    views_.documentReplaced();
    return true;
}

bool DocumentCommands::openNamed(const std::string& path) {
    views_.closeDocumentWindows();
    if (!openDocumentFile(ctx_, path)) return false;
    views_.documentReplaced();
    return true;
}

bool DocumentCommands::Save() {
    commitPendingEdits();
    // An untitled document has no path to confirm, so Save becomes Save As.
    if (ctx_.session.untitled) return saveAs();
    const std::string prompt =
        "\"" + FileNameOfPath(ctx_.session.documentPath) + "\"" + ctx_.messages.text(text_id::kConfirmSave);
    if (ctx_.messages.showComposed(text_id::kConfirmSave, prompt, Buttons::OkCancel, Icon::Question) != Answer::Ok)
        return false;
    return Write(ctx_.session.documentPath);
}

bool DocumentCommands::saveAs() {
    commitPendingEdits();
    auto path = ctx_.messages.prompt().chooseFile(datChoice(FileMode::Save));
    if (!path || path->empty()) return false;
    // The chosen path is passed through withDocumentExtension before writing.
    return Write(withDocumentExtension(*path));
}

bool DocumentCommands::Write(const std::string& path) {
    bool ok = static_cast<bool>(writeDocumentFile(ctx_, path));
    if (ok) views_.refreshTitle();
    return ok;
}

bool DocumentCommands::confirmExit() {
    // With askBeforeWriting set, Yes goes through Save, so a titled document still gets the
    // confirm-save question; only Saved or NotWanted lets the program close.
    Offer offer = offerToSave(true);
    return offer == Offer::Saved || offer == Offer::NotWanted;
}

}  // namespace tovel
