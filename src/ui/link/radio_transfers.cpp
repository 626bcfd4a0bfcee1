/*
 * Runs the radio commands for the main window over a single LinkSession, with link events routed
 * back through hooks_. Read and write finish on single-shot timers: a write starts 100 ms after
 * the editors commit, and a read's image becomes the document 500 ms after the read ends. busy
 * counts those pending timers, so no second command can start in between. Every successful memory
 * read or write keeps a backup, and opening a backup replaces the document and also the link's
 * image. closeAtExit sets exiting_, so an operation cut short at exit reports nothing.
 */
#include "link/radio_transfers.h"

#include <chrono>

#include "app/main_window_rules.h"
#include "base/text_ids.h"
#include "frm_main.h"
#include "link/frm_backups.h"
#include "link/frm_pass_word.h"
#include "link/frm_progress.h"
#include "link/image_codec.h"
#include "link/memory_backups.h"
#include "link/radio_info_codec.h"
#include "program.h"
#include "qt_serial_devices.h"
#include "window_helpers.h"
#include "window_names.h"

namespace tovel {

namespace {

bool memoryOperation(LinkOperation operation) {
    return operation == LinkOperation::ReadMemory || operation == LinkOperation::WriteMemory;
}

}  // namespace

// link_ is built last in the initializer list because it takes references to port_, replyTimer_
// and decisions_, which are declared before it.
RadioTransfers::RadioTransfers(Program& program)
    : program_(program),
      replyTimer_(QStringLiteral("WaitTimer")),
      decisions_(program.messages(), program.texts()),
      link_(std::make_unique<LinkSession>(port_, replyTimer_, decisions_, program.versions(),
                                          program.settings().noEcho)) {
    setObjectName(QStringLiteral("RadioTransfers"));
    port_.setWords(program.texts().lookup());
    // Losing the serial port is passed to the link, which ends the operation under way.
    port_.setPortLost([this](const std::string& reason) { link_->portLost(reason); });
    // The registrations are kept in hooks_, and each one stays connected only while it is held
    // there.
    hooks_.push_back(link_->events().transferStarted.set(
        [this](LinkOperation operation) { showProgressWindow(operation); }));
    hooks_.push_back(link_->events().progress.set([this](const LinkProgress& progress) {
        if (progress_) progress_->showProgress(progress);
    }));
    hooks_.push_back(link_->events().finished.set([this](const LinkOutcome& outcome) { onFinished(outcome); }));

    writeDelay_.setObjectName(QStringLiteral("WaitSaveDataTimer"));
    // On timeout the write starts; the lambda encodes the current session into the image being
    // sent.
    writeDelay_.setSingleShot(true);
    writeDelay_.setInterval(kWriteDelayMs);
    connect(&writeDelay_, &QTimer::timeout, this, [this] {
        link_->startWriteMemory(request(), [this](MemoryImage& image) { encodeImage(program_.session(), image); });
    });
    readDone_.setObjectName(QStringLiteral("ReadOKTimer"));
    // One shot per read, started from onFinished; takeReadImage runs when it fires.
    readDone_.setSingleShot(true);
    readDone_.setInterval(kReadDoneMs);
    connect(&readDone_, &QTimer::timeout, this, [this] { takeReadImage(); });
}

RadioTransfers::~RadioTransfers() {
    // The link event registrations are released before the port closes.
    hooks_.clear();
    port_.close();
}

bool RadioTransfers::busy() const {
    // Also counts the two pending timers, so no new command can start between a finished link
    // operation and its delayed step.
    return link_->operation() != LinkOperation::None || writeDelay_.isActive() || readDone_.isActive();
}

LinkRequest RadioTransfers::request() const {
    const Settings& settings = program_.settings();
    LinkRequest request;
    // The device path is looked up from comPort on every request, so a port chosen in the port
    // dialog applies to the next transfer.
    request.portDevice = systemPortTable(settings.mySetupFile()).devicePathOf(settings.comPort);
    request.modelFamily = program_.session().modelFamily;
    request.bandText = program_.session().bandText;
    request.factoryMode = settings.factoryMode;
    request.verify = verifyAfterWriting(program_.userSettings());
    return request;
}

void RadioTransfers::readMemory(frmMain& main) {
    if (busy()) return;
    main_ = &main;
    decisions_.setParentWindow(&main);
    // The grid's cell under edit keeps its value in the document before it is replaced.
    if (auto* grid = dynamic_cast<PendingEdit*>(main.childWindow(window_name::kChannelGrid)))
        grid->commitPendingEdit();
    link_->startReadMemory(request());
}

void RadioTransfers::writeMemory(frmMain& main) {
    if (busy()) return;
    main_ = &main;
    decisions_.setParentWindow(&main);
    // The editors commit first; the write itself starts 100 ms later from writeDelay_, with the
    // encoding done in that timer's lambda.
    main.SetSaveEditData();
    writeDelay_.start();
}

void RadioTransfers::readRadioInfo(frmMain& main) {
    if (busy()) return;
    main_ = &main;
    decisions_.setParentWindow(&main);
    link_->startReadRadioInfo(request());
}

void RadioTransfers::askPassword(frmMain& main) {
    FrmPassWord dialog(program_.texts(), link_->programPassword(), &main);
    // The current password is shown first and is replaced only when the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted) link_->setProgramPassword(dialog.password());
}

void RadioTransfers::openBackup(frmMain& main) {
    if (busy()) return;
    MemoryBackups backups(program_.backupFolder());
    FrmBackups dialog(program_.texts(), backups.list(), &main);
    if (dialog.exec() != QDialog::Accepted || !dialog.chosen()) return;
    std::string error;
    std::optional<MemoryImage> image = MemoryBackups::open(dialog.chosen()->path, error);
    if (!image) {
        program_.messages().showComposed(text_id::kBackupUnreadable,
                                         program_.messages().text(text_id::kBackupUnreadable) + "\r\n\r\n" + error,
                                         Buttons::Ok, Icon::Critical);
        return;
    }
    // As after a read: the next write keeps the bytes of the image that no
    // document field owns.
    const bool replaced = program_.commands().replaceWith(
        [this, image = *image](DocumentSession& session) { takeRadioImage(image, session); });
    // The link's image is replaced only when the document was replaced, so the next write keeps
    // the backup's bytes that no field covers.
    if (replaced) link_->image() = *image;
}

void RadioTransfers::closeAtExit() {
    writeDelay_.stop();
    readDone_.stop();
    // A radio-information read may still run (it has no modal window): it ends
    // here without a word, the program is going.
    exiting_ = true;
    // exiting_ is set before portLost, so the finished event that follows is dropped in
    // onFinished.
    if (link_->operation() != LinkOperation::None) link_->portLost();
    port_.close();
}

void RadioTransfers::showProgressWindow(LinkOperation operation) {
    if (!memoryOperation(operation)) return;
    // The window is centred over the main window when there is one, and is unparented when there
    // is not.
    QWidget* over = main_ ? static_cast<QWidget*>(main_.data()) : nullptr;
    FrmProgress window(program_.texts(), operation, over);
    // progress_ points to the window on the stack only for as long as exec runs; it is cleared
    // right after.
    progress_ = &window;
    connect(&window, &FrmProgress::cancelRequested, this, [this] { link_->cancel(); });
    // The link runs on its own from here; the window closes when it ends.
    if (link_->operation() != LinkOperation::None) window.exec();
    // exec is skipped if the operation has already ended, because no finish would then come to
    // close the window.
    progress_ = nullptr;
}

void RadioTransfers::onFinished(const LinkOutcome& outcome) {
    if (exiting_) return;
    if (!outcome.success()) {
        // Told over the progress window, which then closes.
        decisions_.showOutcome(outcome);
        if (progress_) progress_->finish();
        return;
    }
    // On success the window closes before anything is shown, so the write message or the read's
    // delayed outcome comes up without it.
    if (progress_) progress_->finish();
    switch (outcome.operation) {
        case LinkOperation::ReadMemory:
            keepBackup(outcome.operation);
            if (main_) main_->CloseCurAllWindows();
            // The outcome is kept until readDone_ fires, because takeReadImage shows it after the
            // document has been replaced.
            readOutcome_ = outcome;
            readDone_.start();
            return;
        case LinkOperation::WriteMemory:
            keepBackup(outcome.operation);
            decisions_.showOutcome(outcome);
            return;
        case LinkOperation::ReadRadioInfo:
            // The information block goes into the session's radio-information record before its
            // window is shown.
            DecodeRadioInfo(link_->infoBlock(), program_.session().radioInfo);
            if (main_) main_->ShowChildWindow(window_name::kRadioInfo);
            return;
        case LinkOperation::None: return;
    }
}

void RadioTransfers::takeReadImage() {
    // The image goes into the session first, and only then is the main window told the document
    // was replaced.
    takeRadioImage(link_->image(), program_.session());
    if (main_) main_->documentReplaced();
    decisions_.showOutcome(readOutcome_);
}

void RadioTransfers::keepBackup(LinkOperation operation) {
    MemoryBackups backups(program_.backupFolder());
    // Only reads and writes call this: WriteMemory is stored as a write, and any other operation
    // as a read, stamped with the current time.
    const auto kept = backups.keep(link_->image(),
                                   operation == LinkOperation::WriteMemory ? BackupOperation::Write
                                                                           : BackupOperation::Read,
                                   link_->radio().model, std::chrono::system_clock::now());
    // If the backup fails, the transfer still counts as done; the user gets a warning with the
    // folder and the error.
    if (kept.backup) return;
    program_.messages().showComposed(
        text_id::kBackupNotKept,
        program_.messages().text(text_id::kBackupNotKept) + "\r\n\r\n" + backups.folder().string() + ": " + kept.error,
        Buttons::Ok, Icon::Warning);
}

void connectRadioTransfers(Program& program) {
    // adoptPart keeps ownership, and the command lambdas and the exit step share the raw pointer
    // it returns.
    auto* transfers = program.adoptPart(std::make_unique<RadioTransfers>(program));
    program.registerCommand(command_name::kReadFromRadio, [transfers](frmMain& main) { transfers->readMemory(main); });
    program.registerCommand(command_name::kWriteToRadio, [transfers](frmMain& main) { transfers->writeMemory(main); });
    program.registerCommand(command_name::kReadRadioInfo,
                            [transfers](frmMain& main) { transfers->readRadioInfo(main); });
    program.registerCommand(command_name::kPassword, [transfers](frmMain& main) { transfers->askPassword(main); });
    program.registerCommand(command_name::kOpenBackup, [transfers](frmMain& main) { transfers->openBackup(main); });
    program.addExitStep([transfers] { transfers->closeAtExit(); });
}

}  // namespace tovel
