#pragma once
// The document commands of the main window: New, Initialise settings, Open,
// Save, Save As and the save question at exit. They talk to the user only
// through the prompt and reach the windows through the hooks below.
#include <functional>

#include "base/registration.h"
#include "document/document_files.h"

namespace tovel {

// The main window registers these while it exists and keeps the handles.
struct DocumentViews {
    // Every editor commits a pending edit into the working document.
    Hook<void()> commitEdits;
    // Every document window closes.
    Hook<void()> closeDocumentWindows;
    // Runs a step once the closed windows have gone (a 100 ms one-shot timer
    // in the main window); the step runs at once while none is registered.
    Hook<void(std::function<void()>)> runLater;
    // A new or opened document is in place: captions, grid, title, cascade.
    Hook<void()> documentReplaced;
    // The document's name or saved state changed.
    Hook<void()> refreshTitle;
};

class DocumentCommands {
public:
    explicit DocumentCommands(DocumentContext& ctx) : ctx_(ctx) {}

    DocumentViews& views() { return views_; }

    // Offers to save a modified document, asks 9026, then replaces the document.
    void startNewDocument();
    // The toolbar's New: replaces the document without any question.
    void newWithoutQuestions();
    // New from the plain template.
    void initialiseSettings();
    // Offers to save, asks for a file and opens it. True when a document was opened.
    bool Open();
    // Opens path without a question, as the document the program was started
    // with. True when it was opened; on failure the message is shown and the
    // current document stays.
    bool openNamed(const std::string& path);
    // Offers to save a modified document, then replaces it by a new document
    // that fill completes (a memory backup taken as a document), once the
    // document windows have closed. True when the document is replaced.
    bool replaceWith(std::function<void(DocumentSession&)> fill);

    // Save As for an untitled document, else asks 9007 and writes. True when written.
    bool Save();
    bool saveAs();
    // The question at exit: true when the program may close.
    bool confirmExit();

private:
    enum class Offer { Saved, NotWanted, Cancelled, SaveFailed };
    // 9006 for a modified document. Yes writes a titled document at once, or
    // runs Save (with its 9007 question) when askBeforeWriting is set.
    Offer offerToSave(bool askBeforeWriting);
    bool Write(const std::string& path);
    FileChoice datChoice(FileMode mode) const;
    void commitPendingEdits();

    DocumentContext& ctx_;
    DocumentViews views_;
};

}  // namespace tovel
