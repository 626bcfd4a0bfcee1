#include "document/document_commands.h"

#include "base/text.h"
#include "base/text_ids.h"

namespace tovel {

void DocumentCommands::Commit() {
    views_.commitEdits();
}

FileChoice DocumentCommands::DatChoice(FileMode mode) const {
    FileChoice choice;
    choice.mode = mode;
    choice.filterText = ctx_.messages.text(text_id::kFileFilter) + " (*.dat)";
    choice.pattern = "*.dat";
    if (mode == FileMode::Save) choice.presetPath = ctx_.session.documentPath;
    return choice;
}

DocumentCommands::Offer DocumentCommands::OfferToSave(bool askBeforeWriting) {
    Commit();
    if (!IsDocumentModified(ctx_.session)) return Offer::NotWanted;
    switch (ctx_.messages.show(text_id::kSaveChanges, Buttons::YesNoCancel, Icon::Warning)) {
        case Answer::Yes:
            // An untitled document asks for a name first, as Save As does.
            if (askBeforeWriting || ctx_.session.untitled)
                return Save() ? Offer::Saved : Offer::SaveFailed;
            return Write(ctx_.session.documentPath) ? Offer::Saved : Offer::SaveFailed;
        case Answer::No: return Offer::NotWanted;
        default: return Offer::Cancelled;
    }
}

void DocumentCommands::New() {
    // Cancel at the save question does not stop New; the confirmation below does.
    // A save the user asked for that did not happen stops it, so nothing is lost.
    if (OfferToSave(false) == Offer::SaveFailed) return;
    if (ctx_.messages.show(text_id::kConfirmNew, Buttons::OkCancel, Icon::Warning) != Answer::Ok) return;
    NewWithoutQuestions();
}

void DocumentCommands::NewWithoutQuestions() {
    views_.closeDocumentWindows();
    auto step = [this] {
        CreateNewDocument(ctx_);
        views_.documentReplaced();
        ctx_.session.initialSettings = false;
    };
    if (views_.runLater) views_.runLater(step);
    else step();
}

void DocumentCommands::InitialiseSettings() {
    ctx_.session.initialSettings = true;
    New();
}

bool DocumentCommands::Open() {
    if (Offer offer = OfferToSave(false); offer == Offer::Cancelled || offer == Offer::SaveFailed) return false;
    auto path = ctx_.messages.prompt().chooseFile(DatChoice(FileMode::Open));
    if (!path || path->empty()) return false;
    views_.closeDocumentWindows();
    if (!OpenDocumentFile(ctx_, *path)) return false;
    views_.documentReplaced();
    return true;
}

bool DocumentCommands::Save() {
    Commit();
    if (ctx_.session.untitled) return SaveAs();
    const std::string prompt =
        "\"" + FileNameOfPath(ctx_.session.documentPath) + "\"" + ctx_.messages.text(text_id::kConfirmSave);
    if (ctx_.messages.showComposed(text_id::kConfirmSave, prompt, Buttons::OkCancel, Icon::Question) != Answer::Ok)
        return false;
    return Write(ctx_.session.documentPath);
}

bool DocumentCommands::SaveAs() {
    Commit();
    auto path = ctx_.messages.prompt().chooseFile(DatChoice(FileMode::Save));
    if (!path || path->empty()) return false;
    return Write(*path);
}

bool DocumentCommands::Write(const std::string& path) {
    bool ok = static_cast<bool>(WriteDocumentFile(ctx_, path));
    if (ok) views_.refreshTitle();
    return ok;
}

bool DocumentCommands::ConfirmExit() {
    Offer offer = OfferToSave(true);
    return offer == Offer::Saved || offer == Offer::NotWanted;
}

}  // namespace tovel
