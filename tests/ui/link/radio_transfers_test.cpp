// The desktop program's transfers through its real windows and the Qt serial
// port, against the emulated radio on a pseudo-terminal: read, write, radio
// information, the password, a silent radio, Cancel, a lost port, refusals of
// the radio and a faulty line. Every message is checked by id, in order.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <signal.h>

#include <fstream>

#include "app/main_window_rules.h"
#include "base/text_ids.h"
#include "document/defaults.h"
#include "e2e/radio_sim_process.h"
#include "link/frm_backups.h"
#include "link/frm_pass_word.h"
#include "link/frm_progress.h"
#include "link/memory_backups.h"
#include "link/radio_info_codec.h"
#include "link/radio_transfers.h"
#include "sim/new_radio.h"
#include "ui_world.h"
#include "window_names.h"

namespace tovel::testing {
namespace {

using e2e::RadioSimProcess;
using Ids = std::vector<int>;

// kDemoPort is the COM number that the setup maps to the emulated radio's device; kTransferMs
// bounds each wait for a transfer or a message.
constexpr int kDemoPort = 16;
constexpr int kTransferMs = 30'000;

// Runs action on the first visible window of type W, polled every 10 ms.
template <class W>
void whenWindowOpens(std::function<void(W*)> action) {
    // The timer is created on the heap and deletes itself with deleteLater once it has found the
    // window, so the caller returns at once. Polling lets the action run while the command that
    // opened the window sits in its modal loop. If no such window appears, the timer keeps polling
    // for the rest of the test.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, action] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* window = qobject_cast<W*>(widget); window && window->isVisible()) {
                // Stops the timer before calling action, so a second visible window of the same
                // type, or an event loop started inside action, cannot run it twice.
                poll->stop();
                poll->deleteLater();
                action(window);
                return;
            }
    });
    poll->start();
}

// Types into the password dialog and presses OK, or presses Cancel.
void answerPassword(FrmPassWord* dialog, const std::optional<std::string>& typed) {
    // An empty optional stands for the user pressing Cancel instead of typing.
    if (!typed) {
        dialog->findChild<QPushButton*>(QStringLiteral("CommandCancel"))->click();
        return;
    }
    dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(QString::fromStdString(*typed));
    dialog->findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
}

class TransfersWithEmulatedRadio : public UiWorld {
protected:
    // Starts the emulated radio (its memory in a state file: a programmed radio
    // unless the test changed it) and the program on port 16 mapped to it.
    void startRadio(std::vector<std::string> simArgs = {}) {
        // The state file is written only when it is missing, so a test may prepare its own radio
        // memory before calling startRadio, as the verify test does.
        if (!std::filesystem::exists(statePath())) {
            ASSERT_EQ(sim::writeStateFile(statePath(), initialState()), "");
        }
        std::vector<std::string> args{"--path-only", "--baud", "0", "--state", statePath().string()};
        // A test's own emulator flags are appended after the fixed ones.
        args.insert(args.end(), simArgs.begin(), simArgs.end());
        sim_ = std::make_unique<RadioSimProcess>(args, installationRoot() / "sim.log");
        // An empty device path means the emulator gave no pseudo-terminal; its error output is
        // printed with the failure.
        ASSERT_FALSE(sim_->devicePath().empty()) << sim_->errorOutput();
        startProgramOn(sim_->devicePath());
    }

    // A case of a table: a new program and a new radio, no message shown yet.
    void startFreshRadio(std::vector<std::string> simArgs) {
        // Drops the program and the recorded messages and deletes the state file, so each table
        // row starts with a new initial memory rather than the memory the previous row left
        // behind.
        program.reset();
        prompt.clear();
        std::filesystem::remove(statePath());
        startRadio(std::move(simArgs));
    }

    void startProgramOn(const std::string& device) {
        // The first run is marked done so start-up does not open Initial Setup. Opening with
        // std::ios::app keeps the keys writeSetup wrote and adds a ports section mapping COM16 to
        // the device.
        writeSetup({{"IsFirstRun", "0"}, {"comPort", std::to_string(kDemoPort)}, {"CurrentLanguage", "1"}});
        std::ofstream(mySetup(), std::ios::app) << "[ports]\nCOM" << kDemoPort << "=" << device << "\n";
        connectParts(makeProgram());
        startMain();
        // A snapshot of the working document, so later checks can show that a failed or cancelled
        // transfer left it unchanged.
        documentBefore_ = program->session().working;
    }

    // The fixed date makes every call return the same state, so tests can compare radioState()
    // with initialState().
    sim::RadioState initialState() const { return sim::newRadioState(TOVEL_PROGRAM_DIR, CivilDate{2026, 12, 1}); }
    std::filesystem::path statePath() const { return installationRoot() / "radio.state"; }

    // The radio's memory as the emulated radio saved it (it saves when it stops).
    sim::RadioState radioState() {
        // The emulator saves its memory when it stops, so it is stopped with SIGTERM before the
        // file is read; after this call the emulator is no longer running.
        if (sim_ && sim_->running()) {
            EXPECT_EQ(sim_->stop(SIGTERM), 0);
        }
        auto read = sim::readStateFile(statePath());
        EXPECT_EQ(read.status, sim::StateRead::Status::Loaded) << read.problem;
        return read.state;
    }

    RadioTransfers& transfers() { return *program->findPart<RadioTransfers>(); }
    void menu(const char* name) { findAction(QString::fromLatin1(name))->trigger(); }

    // Runs a menu command and waits until the last message has been shown.
    void run(const char* entry, int lastMessage) {
        menu(entry);
        // Waits for the expected message to be the last one shown rather than for a number of
        // messages. The second wait also requires the transfer to be idle, because the last
        // message alone does not prove the transfer has ended.
        EXPECT_TRUE(waitFor([&] { return !prompt.ids().empty() && prompt.ids().back() == lastMessage; }, kTransferMs))
            << "messages so far: " << ::testing::PrintToString(prompt.ids());
        EXPECT_TRUE(waitFor([&] { return !transfers().busy(); }, kTransferMs));
    }

    bool gridOpen() const { return main->childWindow(window_name::kChannelGrid) != nullptr; }

    // Runs action once the transfer has reached its blocks.
    void whenInBlocks(std::function<void()> action) {
        // Polls every 5 ms until the link reaches LinkStep::Blocks and then runs action once, in
        // the middle of the transfer, for example to stop the emulator or to press Cancel. There
        // is no timeout: if the link never reaches its blocks, the timer keeps running.
        auto* poll = new QTimer;
        poll->setInterval(5);
        QObject::connect(poll, &QTimer::timeout, [this, poll, action] {
            if (transfers().link().step() != LinkStep::Blocks) return;
            poll->stop();
            poll->deleteLater();
            action();
        });
        poll->start();
    }

    std::unique_ptr<RadioSimProcess> sim_;
    Document documentBefore_;
};

TEST_F(TransfersWithEmulatedRadio, ReadReplacesTheDocumentByTheRadiosMemory) {
    startRadio();
    run("mnuReadFromRadio", text_id::kReadDone);
    EXPECT_EQ(prompt.ids(), (Ids{text_id::kConfirmRead, text_id::kReadDone}));
    const sim::RadioState radio = radioState();
    // The image the link read must equal the memory the emulator saved when it stopped.
    EXPECT_EQ(transfers().link().image(), radio.image);
    const DocumentSession& session = program->session();
    EXPECT_NE(session.working, documentBefore_);
    EXPECT_EQ(session.documentPath, "new.dat");
    EXPECT_TRUE(session.untitled);
    EXPECT_TRUE(gridOpen());
    EXPECT_EQ(transfers().progressWindow(), nullptr);
    // A successful read leaves exactly one backup, marked as a read of the model KORVE.
    const auto backups = MemoryBackups(installationRoot() / "backups").list();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].operation, BackupOperation::Read);
    EXPECT_EQ(backups[0].model, "KORVE");
}

TEST_F(TransfersWithEmulatedRadio, WriteLeavesTheEncodedDocumentInTheRadio) {
    startRadio();
    const sim::RadioState before = initialState();
    run("mnuWriteToRadio", text_id::kWriteDone);
    EXPECT_EQ(prompt.ids(), (Ids{text_id::kConfirmWrite, text_id::kWriteDone}));
    const sim::RadioState radio = radioState();
    // The document's encoded image differs from the initial memory, so a write that took effect is
    // visible in the saved state.
    EXPECT_NE(radio.image, before.image);
    EXPECT_EQ(radio.image, transfers().link().image());
    const auto backups = MemoryBackups(installationRoot() / "backups").list();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].operation, BackupOperation::Write);
}

TEST_F(TransfersWithEmulatedRadio, RadioInformationOpensItsWindowWithoutQuestions) {
    startRadio();
    // The expected record is the session's record with the emulator's information block decoded
    // into it; the window must open without changing the document and without any message.
    RadioInfoRecord expected = program->session().radioInfo;
    DecodeRadioInfo(initialState().info, expected);
    menu("MnuLocalInfo");
    ASSERT_TRUE(waitFor([&] { return main->childWindow(window_name::kRadioInfo) != nullptr; }, kTransferMs));
    EXPECT_EQ(program->session().radioInfo, expected);
    EXPECT_FALSE(program->session().radioInfo.serialNumber.trimmed().empty());
    EXPECT_EQ(program->session().working, documentBefore_);
    EXPECT_TRUE(prompt.ids().empty()) << ::testing::PrintToString(prompt.ids());
}

TEST_F(TransfersWithEmulatedRadio, PasswordAskedDuringTheTransfer) {
    struct Case {
        const char* name;
        std::optional<std::string> typed;  // nothing: Cancel
        Ids messages;
    };
    // A right password ends in kReadDone. A wrong one or Cancel ends with message id 0, whose text
    // is then checked as "PassWord Failure!" while the document stays as it was.
    const Case cases[] = {
        {"right", "AB12", {text_id::kConfirmRead, text_id::kReadDone}},
        {"wrong", "XY", {text_id::kConfirmRead, 0}},
        {"cancelled", std::nullopt, {text_id::kConfirmRead, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts an emulator that demands AB12, so each row gets the dialog exactly once.
        startFreshRadio({"--password", "AB12"});
        int asked = 0;
        whenWindowOpens<FrmPassWord>([&](FrmPassWord* dialog) {
            ++asked;
            answerPassword(dialog, c.typed);
        });
        run("mnuReadFromRadio", c.messages.back());
        EXPECT_EQ(prompt.ids(), c.messages);
        EXPECT_EQ(asked, 1);
        if (!c.messages.back()) {
            EXPECT_EQ(prompt.texts.back(), "PassWord Failure!");
            EXPECT_EQ(program->session().working, documentBefore_);
        }
    }
}

TEST_F(TransfersWithEmulatedRadio, PasswordGivenBeforehandIsUsedAndNotAskedAgain) {
    startRadio({"--password", "AB12"});
    // The password is given through MnuProPassWord before any transfer and kept in the link. The
    // second handler would press Cancel if the read asked again; askedAgain stays false when the
    // stored password is used.
    whenWindowOpens<FrmPassWord>([](FrmPassWord* dialog) { answerPassword(dialog, std::string("AB12")); });
    menu("MnuProPassWord");
    EXPECT_EQ(transfers().link().programPassword(), "AB12");
    bool askedAgain = false;
    whenWindowOpens<FrmPassWord>([&](FrmPassWord* dialog) {
        askedAgain = true;
        answerPassword(dialog, std::nullopt);
    });
    run("mnuReadFromRadio", text_id::kReadDone);
    EXPECT_FALSE(askedAgain);
}

TEST_F(TransfersWithEmulatedRadio, SilentRadioAskedAgainThenFinishes) {
    startRadio();
    // SIGSTOP freezes the emulator in the middle of the blocks, so the program gives up waiting
    // and asks kTransferFailed. The prompt hook resumes the emulator with SIGCONT at that
    // question, and the read then finishes with an image equal to the saved memory.
    whenInBlocks([this] { ::kill(sim_->pid(), SIGSTOP); });
    prompt.whenAsked = [this](const Question& question) {
        if (question.textId == text_id::kTransferFailed) ::kill(sim_->pid(), SIGCONT);
    };
    run("mnuReadFromRadio", text_id::kReadDone);
    EXPECT_EQ(prompt.ids(), (Ids{text_id::kConfirmRead, text_id::kTransferFailed, text_id::kReadDone}));
    EXPECT_EQ(transfers().link().image(), radioState().image);
}

TEST_F(TransfersWithEmulatedRadio, CancelInTheProgressWindowEndsTheTransfer) {
    struct Case {
        const char* entry;
        Ids messages;
    };
    // A cancelled read ends after its confirmation with no further message, while a cancelled
    // write shows kWriteCancelled; neither changes the document or leaves a backup.
    const Case cases[] = {
        {"mnuReadFromRadio", {text_id::kConfirmRead}},
        {"mnuWriteToRadio", {text_id::kConfirmWrite, text_id::kWriteCancelled}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // The reply delay slows the emulator, so Cancel is pressed while blocks are still left.
        startFreshRadio({"--reply-delay", "2"});
        whenInBlocks([this] {
            transfers().progressWindow()->findChild<QPushButton*>(QStringLiteral("CommandCancel"))->click();
        });
        menu(c.entry);
        EXPECT_TRUE(waitFor([&] { return !transfers().busy() && prompt.ids().size() == c.messages.size(); }));
        QTest::qWait(600);  // a cancelled read takes nothing, also not later
        EXPECT_EQ(prompt.ids(), c.messages);
        EXPECT_EQ(program->session().working, documentBefore_);
        EXPECT_TRUE(MemoryBackups(installationRoot() / "backups").list().empty());
    }
}

TEST_F(TransfersWithEmulatedRadio, PortPulledAwayEndsAtOnceWithAMessage) {
    startRadio({"--reply-delay", "2"});
    // Killing the emulator with SIGKILL during the blocks stands for a port pulled away; the read
    // must end with kPortLost and the progress window must be gone.
    whenInBlocks([this] { sim_->stop(SIGKILL); });
    run("mnuReadFromRadio", text_id::kPortLost);
    EXPECT_EQ(prompt.ids(), (Ids{text_id::kConfirmRead, text_id::kPortLost}));
    EXPECT_EQ(program->session().working, documentBefore_);
    EXPECT_EQ(transfers().progressWindow(), nullptr);
}

TEST_F(TransfersWithEmulatedRadio, RadioRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* name;
        std::vector<std::string> sim;
        const char* entry;
        Ids messages;
    };
    // Each row makes the emulator report another model, data version or band. The program must
    // refuse after its confirmation with the matching message, keep the document and leave the
    // radio's memory equal to the initial state, so nothing was written.
    const Case cases[] = {
        {"other model, read", {"--model", "OTHER"}, "mnuReadFromRadio", {text_id::kConfirmRead, text_id::kModelDiffers}},
        {"other model, write", {"--model", "OTHER"}, "mnuWriteToRadio", {text_id::kConfirmWrite, text_id::kModelDiffers}},
        {"data version", {"--data-version", "V999"}, "mnuReadFromRadio", {text_id::kConfirmRead, text_id::kVersionRejected}},
        {"band of another family", {"--band", "0x30"}, "mnuWriteToRadio", {text_id::kConfirmWrite, text_id::kBandDiffers}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startFreshRadio(c.sim);
        run(c.entry, c.messages.back());
        EXPECT_EQ(prompt.ids(), c.messages);
        EXPECT_EQ(program->session().working, documentBefore_);
        // radioState stops this row's emulator; the next row's startFreshRadio starts a new one.
        EXPECT_EQ(radioState(), initialState());
    }
}

TEST_F(TransfersWithEmulatedRadio, PortThatDoesNotOpenLeavesNoWindowUp) {
    // A path under the installation root that does not exist, so opening the port fails.
    const std::string device = (installationRoot() / "no-such-device").string();
    startProgramOn(device);
    for (const char* entry : {"mnuReadFromRadio", "mnuWriteToRadio"}) {
        // The record is cleared on each pass, so each command must show kPortFailed alone, with no
        // confirmation question before it.
        prompt.clear();
        run(entry, text_id::kPortFailed);
        EXPECT_EQ(prompt.ids(), (Ids{text_id::kPortFailed}));
        // Below the message: which device is missing, and the ports there are instead.
        EXPECT_NE(prompt.texts.back().find("there is no device " + device), std::string::npos) << prompt.texts.back();
        EXPECT_NE(prompt.texts.back().find("serial ports present: "), std::string::npos) << prompt.texts.back();
        // After the message, no modal window may be left open.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(TransfersWithEmulatedRadio, FaultyLineStillReadsTheWholeMemory) {
    // Each line starts the emulator with a different set of line faults: bad checksums, frames
    // sent again, an echo, a frame it ignores and garbage bytes. Each read must still end in
    // kReadDone with the whole initial image.
    const std::vector<std::vector<std::string>> lines = {
        {"--bad-chk", "0x10:3"},
        {"--send-again", "0x20:2", "--bad-chk", "0x2B0"},
        {"--echo"},
        {"--deaf-frame", "10", "--garbage", "12:FF00"},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(::testing::PrintToString(line));
        startFreshRadio(line);
        run("mnuReadFromRadio", text_id::kReadDone);
        EXPECT_EQ(prompt.ids(), (Ids{text_id::kConfirmRead, text_id::kReadDone}));
        EXPECT_EQ(transfers().link().image(), initialState().image);
    }
}

TEST_F(TransfersWithEmulatedRadio, VerifyAfterWritingFindsABlockTheRadioDropped) {
    sim::RadioState state = initialState();
    // Zeroing 16 bytes at 0x300 in the radio makes the document's write differ there, so the
    // dropped write shows up when the memory is read back.
    std::fill_n(state.image.bytes.begin() + 0x300, 16, uint8_t{0x00});  // so the dropped write leaves a difference
    ASSERT_EQ(sim::writeStateFile(statePath(), state), "");
    startRadio({"--drop-write", "0x30"});
    // The menu entry switches verify-after-writing on, and the user settings must show it before
    // the write starts.
    menu("mnuVerifyAfterWriting");
    EXPECT_TRUE(verifyAfterWriting(program->userSettings()));
    run("mnuWriteToRadio", text_id::kVerifyFailed);
    EXPECT_EQ(prompt.ids(), (Ids{text_id::kConfirmWrite, text_id::kVerifyFailed}));
    // The verify message names the address 0x0300, and a failed verify leaves no backup.
    EXPECT_NE(prompt.texts.back().find("0x0300"), std::string::npos) << prompt.texts.back();
    EXPECT_TRUE(MemoryBackups(installationRoot() / "backups").list().empty());
}

TEST_F(TransfersWithEmulatedRadio, OpenBackupTakesAKeptImageAsTheDocument) {
    startRadio();
    run("mnuReadFromRadio", text_id::kReadDone);
    const Document read = program->session().working;
    // Replaces the read document and waits until the change is visible, so opening the backup can
    // be seen to bring the read image back.
    program->commands().newWithoutQuestions();
    ASSERT_TRUE(waitFor([&] { return program->session().working != read; }));
    prompt.clear();
    whenWindowOpens<FrmBackups>([](FrmBackups* dialog) {
        // The read left one backup, so the table holds one row; OK opens it as the document,
        // untitled as "new.dat", with the grid open and no message.
        EXPECT_EQ(dialog->findChild<QTableWidget*>(QStringLiteral("Table1"))->rowCount(), 1);
        dialog->findChild<QPushButton*>(QStringLiteral("CommandOK"))->click();
    });
    menu("mnuFileOpenBackup");
    ASSERT_TRUE(waitFor([&] { return program->session().working == read; }));
    EXPECT_EQ(program->session().documentPath, "new.dat");
    EXPECT_TRUE(gridOpen());
    EXPECT_TRUE(prompt.ids().empty()) << ::testing::PrintToString(prompt.ids());
}

}  // namespace
}  // namespace tovel::testing
