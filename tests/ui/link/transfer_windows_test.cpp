// The transfer windows on their own, on Qt's offscreen platform: the progress
// window (rising percentages, a restart, the time left, Cancel, no close box,
// finish ending its modal run), the password dialog, and the radio-information
// window with its captions in both languages and inside the main window.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "base/ini.h"
#include "base/language.h"
#include "base/text_ids.h"
#include "document/radio_info.h"
#include "link/connect_radio_info.h"
#include "link/frm_pass_word.h"
#include "link/frm_progress.h"
#include "link/frm_radio_info.h"
#include "ui_world.h"
#include "window_helpers.h"
#include "window_names.h"

namespace tovel::testing {
namespace {

// Texts "E<id>" and "C<id>" of the three windows; the progress counts keep
// their places for the numbers.
void writeTexts(const std::filesystem::path& file, const std::string& prefix) {
    // Writes the sections Msg 9000–9100, Local 21000–21020 and Lang 23100–23101, each id as prefix
    // plus id, for example "9027=E9027". The three progress ids get placeholders appended, so the
    // blocks text reads "E9093 %1/%2" and shows as "E9093 4/704".
    std::ofstream out(file);
    const std::pair<const char*, std::pair<int, int>> sections[] = {
        {"Msg", {9000, 9100}}, {"Local", {21000, 21020}}, {"Lang", {23100, 23101}}};
    for (const auto& [name, range] : sections) {
        out << "[" << name << "]\n";
        for (int id = range.first; id <= range.second; ++id) {
            out << id << "=" << prefix << id;
            if (id == text_id::kProgressBlocks) out << " %1/%2";
            if (id == text_id::kProgressSecondsLeft) out << " %1 s";
            if (id == text_id::kProgressMinutesLeft) out << " %1 min %2 s";
            out << "\n";
        }
    }
}

class TransferWindows : public ::testing::Test {
protected:
    // dir_ is declared before the two tables, so folder() already names the temporary folder when
    // they are initialised; each test gets a new folder.
    TransferWindows() {
        writeTexts(folder() / "english.ini", "E");
        writeTexts(folder() / "chinese.ini", "C");
    }
    std::filesystem::path folder() const { return dir_.path().toStdString(); }

    template <class T>
    static T* child(QWidget* window, const char* name) {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QString labelText(QWidget* window, const char* name) { return child<QLabel>(window, name)->text(); }

    QTemporaryDir dir_;
    LanguageTable english{folder(), "english.ini"};
    LanguageTable chinese{folder(), "chinese.ini"};
};

// ---- Progress window ----------------------------------------------------------------------

TEST_F(TransferWindows, ProgressRisesWithinAPassAndStartsAgainAtZero) {
    // now is the window's clock, set by hand before each report. The expected times fit time since
    // the pass began, divided by the blocks done, times the blocks left, rounded up: at 10 000
    // with 10 of 704 blocks, 10 000 / 10 × 694 = 694 s, shown as 11 min 34 s; at 29 600, 29 600 /
    // 296 × 408 = 40.8 s, shown as 41 s.
    int64_t now = 0;
    FrmProgress progress(english, LinkOperation::ReadMemory);
    progress.setClock([&] { return now; });
    EXPECT_EQ(progress.windowTitle(), "E9027");
    EXPECT_EQ(labelText(&progress, "Label1"), "E9029");
    EXPECT_EQ(FrmProgress(chinese, LinkOperation::WriteMemory).windowTitle(), "C9028");

    struct Step {
        int64_t at;
        LinkProgress report;
        const char* percent;
        const char* blocks;
        const char* timeLeft;
        const char* stage;
    };
    // A report with 0 blocks starts a new pass: at 51 000, 1 000 / 10 × 694 = 69.4 s, shown as 1
    // min 10 s. The percentage stays at 42 when a report falls back to 41, but the time left is
    // worked out from 290 blocks: 29 700 / 290 × 414 ≈ 42.4 s, shown as 43 s.
    const Step steps[] = {
        {100, {1, 704, 0, false}, "0%", "E9093 1/704", "", ""},
        {400, {4, 704, 1, false}, "1%", "E9093 4/704", "", ""},  // too few blocks for an estimate
        {10'000, {10, 704, 1, false}, "1%", "E9093 10/704", "E9095 11 min 34 s", ""},
        {29'600, {296, 704, 42, false}, "42%", "E9093 296/704", "E9094 41 s", ""},
        {29'700, {290, 704, 41, false}, "42%", "E9093 290/704", "E9094 43 s", ""},  // never falls
        {50'000, {0, 704, 0, false}, "0%", "", "", ""},                             // failure prompt's OK
        {51'000, {10, 704, 1, false}, "1%", "E9093 10/704", "E9095 1 min 10 s", ""},
        {80'000, {704, 704, 100, false}, "100%", "E9093 704/704", "E9094 0 s", ""},
        {80'100, {0, 704, 0, true}, "0%", "", "", "E9096"},  // the write is read back
        {81'100, {352, 704, 50, true}, "50%", "E9093 352/704", "E9094 1 s", "E9096"},
    };
    for (const Step& s : steps) {
        now = s.at;
        progress.showProgress(s.report);
        SCOPED_TRACE(s.at);
        EXPECT_EQ(labelText(&progress, "Label2"), s.percent);
        EXPECT_EQ(QString::number(child<QProgressBar>(&progress, "ProgressBar1")->value()) + "%",
                  labelText(&progress, "Label2"));
        EXPECT_EQ(labelText(&progress, "LabelBlocks"), s.blocks);
        EXPECT_EQ(labelText(&progress, "LabelTimeLeft"), s.timeLeft);
        EXPECT_EQ(labelText(&progress, "LabelStage"), s.stage);
    }
    // 140 is out of range; the bar and the label both show 100.
    progress.SetProgressValue(140);  // bar and label never part
    EXPECT_EQ(labelText(&progress, "Label2"), "100%");
    EXPECT_EQ(child<QProgressBar>(&progress, "ProgressBar1")->value(), 100);
}

TEST_F(TransferWindows, ProgressStaysUpUntilFinishEndsItsModalRun) {
    FrmProgress progress(english, LinkOperation::WriteMemory);
    // The window has no close box.
    EXPECT_FALSE(progress.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QSignalSpy cancels(&progress, &FrmProgress::cancelRequested);
    bool stayedAfterClose = false;
    // Inside the modal run the dialog is closed as by the close box and must stay visible without
    // sending cancelRequested. Timers parented to the window then report progress and call finish,
    // which must end exec with Accepted.
    whenModalOpens([&](QWidget* dialog) {
        dialog->close();  // the close box, Alt+F4
        stayedAfterClose = dialog->isVisible();
        QTimer::singleShot(20, &progress, [&] { progress.showProgress({5, 704, 1, false}); });
        QTimer::singleShot(50, &progress, [&] { progress.finish(); });
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool hung = false;
    // The watchdog rejects the dialog after 3 s and sets hung, so a window that ignores finish
    // fails the test instead of blocking it.
    QObject::connect(&watchdog, &QTimer::timeout, [&] { hung = true; progress.done(QDialog::Rejected); });
    watchdog.start(3000);
    EXPECT_EQ(progress.exec(), QDialog::Accepted);
    EXPECT_FALSE(hung);
    EXPECT_TRUE(stayedAfterClose);
    EXPECT_EQ(cancels.count(), 0) << "the close box is not Cancel";
    EXPECT_EQ(labelText(&progress, "Label2"), "1%");

    // A transfer that ended before the window ran does not leave it waiting.
    FrmProgress late(english, LinkOperation::ReadMemory);
    // finish before exec must make exec return Accepted at once instead of waiting.
    late.finish();
    EXPECT_EQ(late.exec(), QDialog::Accepted);
}

TEST_F(TransferWindows, CancelAsksOnceAndTheWindowWaitsForTheTransfer) {
    FrmProgress progress(english, LinkOperation::WriteMemory);
    progress.show();
    QSignalSpy cancels(&progress, &FrmProgress::cancelRequested);
    auto* cancel = child<QAbstractButton>(&progress, "CommandCancel");
    EXPECT_EQ(cancel->text(), "E9018");
    // Two clicks and an Escape give only one cancelRequested; the button is disabled and the
    // window stays up, showing stage E9097, even when later progress arrives, until finish hides
    // it.
    cancel->click();
    cancel->click();
    QTest::keyClick(&progress, Qt::Key_Escape);
    EXPECT_EQ(cancels.count(), 1);
    EXPECT_FALSE(cancel->isEnabled());
    EXPECT_TRUE(progress.isVisible());
    EXPECT_EQ(labelText(&progress, "LabelStage"), "E9097");
    progress.showProgress({300, 704, 43, false});  // the block under way still counts
    EXPECT_EQ(labelText(&progress, "LabelStage"), "E9097");
    progress.finish();
    EXPECT_FALSE(progress.isVisible());

    FrmProgress byEscape(english, LinkOperation::ReadMemory);
    byEscape.show();
    QSignalSpy escapes(&byEscape, &FrmProgress::cancelRequested);
    // Escape alone also requests Cancel once and leaves the window visible.
    QTest::keyClick(&byEscape, Qt::Key_Escape);
    EXPECT_EQ(escapes.count(), 1);
    EXPECT_TRUE(byEscape.isVisible());
}

// ---- Password dialog ---------------------------------------------------------------------

TEST_F(TransferWindows, PasswordKeepsFourCharactersWithoutTrailingBlanks) {
    struct Case {
        const char* current;
        const char* typed;  // after clearing the field; nullptr: left as it opened
        const char* shown;
        const char* stored;
    };
    // Typing goes through key events after clearing the field. At most 4 characters are kept;
    // trailing blanks are shown but not stored; leading and inner blanks stay; characters above
    // code 127 are dropped.
    const Case cases[] = {
        {"12", nullptr, "12", "12"},         // opens with the password given so far
        {"", "abcdef", "abcd", "abcd"},       // at most 4 characters
        {"9", "ab  ", "ab  ", "ab"},          // trailing blanks go
        {"9", " a b", " a b", " a b"},        // blanks in front and inside stay
        {"1234", "", "", ""},                 // an empty password
        {"", "a\u00e9b", "ab", "ab"},        // nothing above code 127
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : c.current);
        FrmPassWord dialog(english, c.current);
        dialog.show();
        auto* text = child<QLineEdit>(&dialog, "Text1");
        EXPECT_EQ(text->text(), c.current);
        if (c.typed) {
            text->clear();
            for (QChar typed : QString::fromUtf8(c.typed)) {
                // ASCII characters use the upper-case code as the key, the way Qt's letter keys
                // are numbered; others get Key_unknown but still carry their text, so the expected
                // "ab" shows the dialog drops é itself.
                const int key = typed.unicode() > 127 ? int(Qt::Key_unknown) : int(typed.toUpper().unicode());
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
                QApplication::sendEvent(text, &press);
            }
        }
        EXPECT_EQ(text->text(), c.shown);
        child<QAbstractButton>(&dialog, "CommandOK")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.password(), c.stored);
    }
}

TEST_F(TransferWindows, PasswordShowsStarsAndCancelTakesNothing) {
    // Built with the Chinese table and the password "ab"; the captions use ids 23100, 23101, 9017
    // and 9018.
    FrmPassWord dialog(chinese, "ab");
    EXPECT_EQ(dialog.windowTitle(), "C23100");
    EXPECT_EQ(labelText(&dialog, "Label1"), "C23101");
    EXPECT_EQ(child<QAbstractButton>(&dialog, "CommandOK")->text(), "C9017");
    EXPECT_EQ(child<QAbstractButton>(&dialog, "CommandCancel")->text(), "C9018");
    auto* text = child<QLineEdit>(&dialog, "Text1");
    EXPECT_EQ(text->echoMode(), QLineEdit::Password);
    // The style hint for this very line edit must give '*' as the character shown for each typed
    // one.
    EXPECT_EQ(text->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, text), '*');

    dialog.show();
    // Typed text followed by Cancel must leave the result Rejected and the dialog hidden.
    QTest::keyClicks(text, "zz");
    child<QAbstractButton>(&dialog, "CommandCancel")->click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

// ---- Radio-information window -------------------------------------------------------------

RadioInfoRecord sampleRecord() {
    // The record mixes fields ending in NUL, NUL-blank fields and trailing blanks. The window is
    // expected to show text up to the first NUL (so "old note" after the NUL in the repair reason
    // is hidden) and to drop the trailing blanks of the dealer code.
    RadioInfoRecord r;
    r.bandCode = 1;
    r.serialNumber = "TV26120400123456";  // all 16 characters, no NUL
    r.manufactureDate = std::string("2026-11-30") + '\0';
    r.repairDate = nulBlank<16>();
    r.repairReason = std::string("Display lamp replaced") + '\0' + "old note";
    r.softwareVersion = "V1.02";
    r.modelText = "KORVE";
    r.salesAreaCode = "0595";
    r.batchNumber = "11-1-E-1";
    r.customerCode = "001A";
    r.dealerCode = "Radio Shop 12   ";
    r.stockInDate = std::string("2026-12-02") + '\0';
    r.saleDate = nulBlank<16>();
    r.handledBy = "Li Wei";
    return r;
}

TEST_F(TransferWindows, RadioInfoShowsTheRecordAsTheRadioHoldsIt) {
    const RadioInfoRecord record = sampleRecord();
    FrmRadioInfo window(english, record, TextCodePage::Windows1252);
    struct Box {
        const char* name;
        const char* shows;
        int maxLength;
    };
    // Each box's text and maximum length: the sales area box allows 4 characters, the others 16.
    for (const Box& b : {Box{"Text1_0", "0595", 4}, {"Text1_6", "11-1-E-1", 16}, {"Text1_7", "001A", 16},
                         {"Text1_1", "TV26120400123456", 16}, {"Text1_2", "2026-11-30", 16}, {"Text1_3", "", 16},
                         {"Text1_5", "V1.02", 16}, {"Text1_8", "Radio Shop 12", 16}, {"Text1_9", "2026-12-02", 16},
                         {"Text1_10", "", 16}, {"Text1_11", "Li Wei", 16}}) {
        auto* box = child<QLineEdit>(&window, b.name);
        EXPECT_EQ(box->text(), b.shows) << b.name;
        EXPECT_EQ(box->maxLength(), b.maxLength) << b.name;
    }
    EXPECT_EQ(child<QPlainTextEdit>(&window, "Text1_4")->toPlainText(), "Display lamp replaced");
    // The model text KORVE selects "Tovel" and band code 1 selects a frequency range.
    EXPECT_EQ(child<QComboBox>(&window, "Combo1_0")->currentText(), "Tovel");
    EXPECT_EQ(child<QComboBox>(&window, "Combo1_1")->currentText(), "25.615 - 30.105 MHz");
    EXPECT_TRUE(child<QGroupBox>(&window, "Frame1")->isAncestorOf(child<QLineEdit>(&window, "Text1_8")));
    // The software-version box is drawn with the window's background colour, and the Help button
    // is hidden.
    EXPECT_EQ(child<QLineEdit>(&window, "Text1_5")->palette().color(QPalette::Base),
              window.palette().color(QPalette::Window));
    EXPECT_TRUE(child<QAbstractButton>(&window, "CommandHelp")->isHidden());

    // Another band code has no text; an unknown model shows the first entry;
    // the sales area code shows at most 4 characters.
    RadioInfoRecord other = record;
    other.bandCode = 0;
    other.modelText = "OTHER";
    other.salesAreaCode = "059512";
    FrmRadioInfo otherWindow(english, other, TextCodePage::Windows1252);
    EXPECT_EQ(child<QComboBox>(&otherWindow, "Combo1_1")->currentText(), "");
    EXPECT_EQ(child<QComboBox>(&otherWindow, "Combo1_0")->currentText(), "Tovel");
    EXPECT_EQ(child<QLineEdit>(&otherWindow, "Text1_0")->text(), "0595");

    // The repair reason stops at 96 characters.
    auto* reason = child<QPlainTextEdit>(&window, "Text1_4");
    reason->moveCursor(QTextCursor::End);
    QTest::keyClicks(reason, QString(100, QLatin1Char('x')));
    EXPECT_EQ(reason->toPlainText().size(), FrmRadioInfo::kRepairReasonLength);
    EXPECT_TRUE(reason->toPlainText().startsWith("Display lamp replaced"));
}

TEST_F(TransferWindows, RadioInfoCaptionsComeFromTheLanguageOfTheMoment) {
    const RadioInfoRecord record = sampleRecord();
    // The same captions are checked with both tables; the label ids 21003–21016 follow the order
    // the table lists, not the order of the widget names.
    for (const auto& [texts, prefix] : {std::pair{&english, "E"}, std::pair{&chinese, "C"}}) {
        FrmRadioInfo window(*texts, record, TextCodePage::Windows1252);
        const QString p = QString::fromLatin1(prefix);
        EXPECT_EQ(window.windowTitle(), p + "21000");
        EXPECT_EQ(child<QGroupBox>(&window, "Frame1")->title(), p + "21001");
        EXPECT_EQ(labelText(&window, "Label2"), p + "21002");
        const std::pair<const char*, int> labels[] = {
            {"Label1_8", 21003}, {"Label1_9", 21004}, {"Label1_0", 21005},  {"Label1_1", 21006},
            {"Label1_2", 21007}, {"Label1_3", 21008}, {"Label1_4", 21009},  {"Label1_6", 21010},
            {"Label1_5", 21011}, {"Label1_7", 21012}, {"Label1_10", 21013}, {"Label1_11", 21014},
            {"Label1_12", 21015}, {"Label1_13", 21016}};
        for (const auto& [name, id] : labels) EXPECT_EQ(labelText(&window, name), p + QString::number(id)) << name;
        EXPECT_EQ(child<QAbstractButton>(&window, "CommandClose")->text(), p + "9023");
    }
}

// ---- Inside the main window -----------------------------------------------------------------

class RadioInfoInMain : public UiWorld {
protected:
    // Appends a [Local] section with ids 21000–21016 to the program's own language files, keeping
    // what they already hold, so each caption shows which file it came from.
    void startProgram() {
        for (const auto& [file, prefix] : {std::pair{"english.ini", "E"}, std::pair{"chinese.ini", "C"}}) {
            std::ofstream out(programFolder() / "language" / file, std::ios::app);
            out << "[Local]\n";
            for (int id = 21000; id <= 21016; ++id) out << id << "=" << prefix << id << "\n";
        }
        makeProgram();
        connectRadioInfoWindow(*program);
        startMain();
    }
};

TEST_F(RadioInfoInMain, TheWindowShowsTheProgramsRecordClosesAndFollowsALanguageChange) {
    startProgram();
    // The serial number ends in a NUL, so the box must show "SN-1".
    program->session().radioInfo.serialNumber = std::string("SN-1") + '\0';
    QWidget* window = main->ShowChildWindow(window_name::kRadioInfo);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "E21000");
    EXPECT_EQ(window->findChild<QLineEdit*>("Text1_1")->text(), "SN-1");
    EXPECT_EQ(window->findChild<QLineEdit*>("Text1_0")->text(), qs(program->session().radioInfo.salesAreaCode));

    window->findChild<QAbstractButton*>("CommandClose")->click();
    // Close must remove the window; the test waits until the main window no longer lists it.
    ASSERT_TRUE(waitFor([&] { return main->childWindow(window_name::kRadioInfo) == nullptr; }));

    main->ShowChildWindow(window_name::kRadioInfo);
    program->settings().uiLanguage = kChinese;  // as the language dialog leaves it
    program->settings().languageFile = "chinese.ini";
    // The language change must close the open radio-information window; opened again, it shows the
    // Chinese caption.
    main->checkLanguageChange();
    EXPECT_EQ(main->childWindow(window_name::kRadioInfo), nullptr);
    window = main->ShowChildWindow(window_name::kRadioInfo);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "C21000");
}

// A radio serviced on a Chinese PC keeps "更换功放管" and "张三" in GBK. With the
// interface in Chinese and no code page set, the window reads them as Chinese;
// the Settings menu's choice redraws the open window and is kept in mysetup.ini.
TEST_F(RadioInfoInMain, ServiceDataFromAChinesePcReadsInTheChosenCodePage) {
    writeSetup({{"IsFirstRun", "0"}, {"CurrentLanguage", "2"}});
    startProgram();
    RadioInfoRecord& info = program->session().radioInfo;
    info.repairReason = std::string("\xB8\xFC\xBB\xBB\xB9\xA6\xB7\xC5\xB9\xDC") + '\0';
    info.handledBy = std::string("\xD5\xC5\xC8\xFD") + '\0';
    // A copy of the record as stored, to show at the end that showing it in any code page kept its
    // bytes.
    const RadioInfoRecord stored = info;
    QWidget* window = main->ShowChildWindow(window_name::kRadioInfo);
    ASSERT_NE(window, nullptr);
    auto* reason = window->findChild<QPlainTextEdit*>("Text1_4");
    auto* handledBy = window->findChild<QLineEdit*>("Text1_11");
    EXPECT_EQ(reason->toPlainText(), QString::fromUtf8("更换功放管"));
    EXPECT_EQ(handledBy->text(), QString::fromUtf8("张三"));

    // Each choice redraws the open window from the same bytes. The cp1252 and utf-8 choices are
    // stored under "codepage" in the "text" section, and the UTF-8 choice shows one replacement
    // character per byte, four in all. Auto removes the key, so reading it yields the default
    // "<missing>" and the Chinese reading comes back.
    const struct {
        const char* entry;
        const char* shows;
        const char* stored;
    } choices[] = {
        {"mnuCodePageCp1252", "ÕÅÈý", "cp1252"},
        {"mnuCodePageUtf8", "\uFFFD\uFFFD\uFFFD\uFFFD", "utf-8"},
        {"mnuCodePageAuto", "张三", "<missing>"},
    };
    for (const auto& c : choices) {
        findAction(c.entry)->trigger();
        EXPECT_EQ(handledBy->text(), QString::fromUtf8(c.shows)) << c.entry;
        EXPECT_EQ(readProfileString(mySetup(), "text", "codepage", "<missing>"), c.stored) << c.entry;
        EXPECT_TRUE(findAction(c.entry)->isChecked()) << c.entry;
    }
    EXPECT_EQ(info, stored) << "showing the texts never changes their bytes";
    EXPECT_TRUE(prompt.ids().empty()) << ::testing::PrintToString(prompt.ids());

    // A settings file that cannot be written: the choice holds for the run, and the user is told.
    std::filesystem::remove(mySetup());
    std::filesystem::create_directory(mySetup());
    findAction("mnuCodePageCp1252")->trigger();
    EXPECT_EQ(prompt.ids(), (std::vector<int>{text_id::kCodePageNotStored}));
    EXPECT_EQ(handledBy->text(), QString::fromUtf8("ÕÅÈý"));
}

}  // namespace
}  // namespace tovel::testing
