// The model dialog, the about box and the message boxes of the prompt.
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "app/frm_about.h"
#include "app/frm_model_info.h"
#include "app/message_box_prompt.h"
#include "app/frm_set_language.h"
#include "link/frm_pass_word.h"
#include "link/frm_progress.h"
#include "link/frm_set_comm.h"
#include "link/load_frm_link.h"
#include "link/port_table.h"
#include "qt_serial_port.h"
#include "base/text_ids.h"
#include "ui_world.h"

namespace tovel::testing {
namespace {

// Every test starts with the main window already running.
class DialogsTest : public UiWorld {
protected:
    void SetUp() override { startMain(); }
    // The ASSERT returns only from this helper, and the test goes on with the failure recorded.
    void clickButton(QWidget* dialog, const char* button) {
        auto* b = dialog->findChild<QAbstractButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // Opens the model dialog from its menu entry and runs choose on it.
    void withModelDialog(const std::function<void(QWidget*)>& choose) {
        // The callback is registered before the menu action fires, so it is in place when the
        // modal dialog opens during trigger.
        whenModalOpens(choose);
        findAction("mnuModelInfo")->trigger();
    }
};

// Checks every caption against the English text table and checks that each drop-down holds just
// one entry.
TEST_F(DialogsTest, ModelDialogShowsTheCurrentModelAndBand) {
    withModelDialog([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "FrmModelInfo");
        EXPECT_EQ(dialog->windowTitle().toStdString(), englishText(text_id::kModelCaption));
        EXPECT_EQ(dialog->findChild<QLabel*>("Label1_0")->text().toStdString(), englishText(text_id::kModelLabel));
        EXPECT_EQ(dialog->findChild<QLabel*>("Label1_1")->text().toStdString(), englishText(text_id::kModelBandLabel));
        EXPECT_EQ(dialog->findChild<QPushButton*>("CommandOK")->text().toStdString(), englishText(text_id::kButtonOk));
        EXPECT_EQ(dialog->findChild<QPushButton*>("CommandCancel")->text().toStdString(),
                  englishText(text_id::kButtonCancel));
        auto* model = dialog->findChild<QComboBox*>("Combo1");
        auto* band = dialog->findChild<QComboBox*>("Combo2");
        EXPECT_EQ(model->count(), 1);
        EXPECT_EQ(model->currentText(), "Tovel");
        EXPECT_EQ(band->count(), 1);
        EXPECT_EQ(band->currentText(), "25.615 - 30.105 MHz");
        // The same model and band: the dialog just closes.
        clickButton(dialog, "CommandOK");
    });
    // No prompt was shown, no modal dialog is left, and NewDocTimer is not running, so no new
    // document was started.
    EXPECT_TRUE(prompt.shown.empty());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(main->findChild<QTimer*>("NewDocTimer")->isActive()) << "no new document";
}

TEST_F(DialogsTest, ModelDialogReplacesTheDocumentOnlyWhenTheChangeIsConfirmed) {
    // The usual group 2 name is kept before it is overwritten with "KEEP". Only a replaced
    // document brings the usual name back, and Cancel runs first, so the OK pass starts from the
    // unchanged document.
    const std::string usual = program->session().working.record.groupNames[2].trimmed();
    program->session().working.record.groupNames[2] = "KEEP";
    for (Answer answer : {Answer::Cancel, Answer::Ok}) {
        SCOPED_TRACE(answer == Answer::Ok ? "OK" : "Cancel");
        prompt.shown.clear();
        // One answer is queued for the single model-change question each pass asks.
        prompt.answers = {answer};
        withModelDialog([&](QWidget* dialog) {
            // setEditText puts a band that the list does not offer, which the dialog treats as a
            // change.
            dialog->findChild<QComboBox*>("Combo2")->setEditText("400 - 440 MHz");
            clickButton(dialog, "CommandOK");
        });
        EXPECT_EQ(prompt.shown, std::vector<int>{text_id::kModelChange});
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the dialog closes in every case";
    }
    // The OK case: the new band, its code, a new document.
    ASSERT_TRUE(waitFor([&] { return !main->findChild<QTimer*>("NewDocTimer")->isActive(); }));
    const auto& session = program->session();
    EXPECT_EQ(session.bandText, "400 - 440 MHz");
    // The band "400 - 440 MHz" must give band code 2 in both the document record and the radio
    // info, with an upper limit of 440.0.
    EXPECT_EQ(session.working.record.modelInfo.bandCode, 2);
    EXPECT_EQ(session.radioInfo.bandCode, 2);
    EXPECT_DOUBLE_EQ(session.band.upper, 440.0);
    EXPECT_EQ(session.working.record.groupNames[2].trimmed(), usual);
    // Status panel 2 shows the model followed by the band in brackets.
    EXPECT_EQ(panelText(2), "Tovel[400 - 440 MHz]");
}

// Return pressed in Combo1 must leave the dialog open and move the focus to Combo2.
TEST_F(DialogsTest, EnterInADropDownMovesTheFocusOnInsteadOfClosing) {
    bool stillOpen = false;
    QString focused;
    withModelDialog([&](QWidget* dialog) {
        auto* model = dialog->findChild<QComboBox*>("Combo1");
        model->setFocus();
        QTest::keyClick(model, Qt::Key_Return);
        // The dialog's own focus child: the window may not be active yet under load.
        focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        stillOpen = dialog->isVisible();
        clickButton(dialog, "CommandCancel");
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(focused, "Combo2");
}

TEST_F(DialogsTest, ModelChangeQuestionCarriesItsOwnTitle) {
    // A band the model does not offer shows as it is; choosing the offered one is a change.
    program->session().setBand("400 - 440 MHz");
    prompt.answers = {Answer::Cancel};
    withModelDialog([&](QWidget* dialog) {
        auto* band = dialog->findChild<QComboBox*>("Combo2");
        EXPECT_EQ(band->currentText(), "400 - 440 MHz");
        band->setCurrentIndex(0);
        clickButton(dialog, "CommandOK");
    });
    // The prompt records each question's text and title, so the model-change question is shown
    // with its own title instead of the application title.
    ASSERT_EQ(prompt.texts.size(), 1u);
    EXPECT_EQ(prompt.texts[0], englishText(text_id::kModelChange));
    EXPECT_EQ(prompt.titles[0], englishText(text_id::kModelChangeTitle));
    EXPECT_EQ(program->session().bandText, "400 - 440 MHz") << "Cancel changes nothing";
}

TEST_F(DialogsTest, AboutBoxCaptionsAndClose) {
    whenModalOpens([&](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), "frmAbout");
        EXPECT_EQ(dialog->windowTitle().toStdString(), englishText(text_id::kAboutCaption));
        // Each label name is paired with its text id; the loop compares them and names the label
        // when a text differs.
        const std::pair<const char*, int> labels[] = {{"lblTitle", text_id::kAboutTitle},
                                                      {"lblVersion", text_id::kAboutVersion},
                                                      {"lblDescription", text_id::kAboutDescription},
                                                      {"lblDisclaimer", text_id::kAboutDisclaimer}};
        for (auto [name, id] : labels)
            EXPECT_EQ(dialog->findChild<QLabel*>(name)->text().toStdString(), englishText(id)) << name;
        EXPECT_EQ(dialog->findChild<QPushButton*>("cmdOK")->text().toStdString(), englishText(text_id::kAboutOk));
        clickButton(dialog, "cmdOK");
    });
    findAction("About")->trigger();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(DialogsTest, MessageBoxesCarryTheApplicationTitleAndAnswerByButton) {
    // The title comes from a function, so the boxes show the program's application title text.
    MessageBoxPrompt boxes([&] { return program->text(text_id::kAppTitle); });
    struct Case {
        Buttons buttons;
        QMessageBox::StandardButton press;
        Answer answer;
    };
    // Each case pairs the buttons offered, the button the callback presses and the Answer that
    // showComposed must return.
    for (const Case& c : {Case{Buttons::YesNoCancel, QMessageBox::No, Answer::No},
                          Case{Buttons::YesNoCancel, QMessageBox::Cancel, Answer::Cancel},
                          Case{Buttons::OkCancel, QMessageBox::Ok, Answer::Ok},
                          Case{Buttons::Ok, QMessageBox::Ok, Answer::Ok}}) {
        QString title;
        QString text;
        QMessageBox::StandardButtons offered;
        whenModalOpens([&](QWidget* dialog) {
            auto* box = qobject_cast<QMessageBox*>(dialog);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            offered = box->standardButtons();
            box->button(c.press)->click();
        });
        // A new Messenger over the message-box prompt is built for each case, using the program's
        // text lookup.
        Messenger messages(boxes, program->texts().lookup());
        EXPECT_EQ(messages.showComposed(text_id::kConfirmSave, "\"a.dat\"\r\nline", c.buttons, Icon::Question),
                  c.answer);
        EXPECT_EQ(title.toStdString(), englishText(text_id::kAppTitle));
        // The box shows the composed text with "\r\n" turned into "\n".
        EXPECT_EQ(text, "\"a.dat\"\nline");
        // The pressed button must be among the buttons the box offered.
        EXPECT_TRUE(offered.testFlag(c.press));
    }
    // A question with a title of its own keeps it.
    QString title;
    whenModalOpens([&](QWidget* dialog) {
        title = dialog->windowTitle();
        qobject_cast<QMessageBox*>(dialog)->button(QMessageBox::Cancel)->click();
    });
    // A request with a title of its own shows that title instead of the application title.
    boxes.ask({text_id::kModelChange, "text", "Own title", Buttons::OkCancel, Icon::Warning});
    EXPECT_EQ(title, "Own title");
}

// A 1280 x 900 screen at QT_SCALE_FACTOR=2 leaves 640 x 450 pixels of the
// program's own; a title bar and a panel of the desktop take about 60 of them.
const QSize kScaledScreenRoom(640, 390);

// The parameter is the CurrentLanguage value written to the setup file: 1 runs in English and 2 in
// Chinese.
class DialogSizeTest : public UiWorld, public ::testing::WithParamInterface<int> {};

TEST_P(DialogSizeTest, EveryDialogOpensSmallEnoughForALargeDisplayScale) {
    const std::filesystem::path installed = TOVEL_STAGED_PROGRAM_DIR;
    // IsFirstRun is set to 0 so the program starts straight into the chosen language, built from
    // the staged program folder.
    writeSetup({{"IsFirstRun", "0"}, {"CurrentLanguage", std::to_string(GetParam())}});
    makeInstalledProgram(installed, std::nullopt);
    startMain();
    // Sixteen ports with long descriptions, as a computer with many adapters lists them.
    const PortTable ports(
        [] {
            std::vector<SerialDevice> devices;
            for (int n = 0; n < 16; ++n)
                devices.push_back({"/dev/ttyUSB" + std::to_string(n), "CP2102N USB to UART Bridge Controller"});
            return devices;
        },
        program->settings().mySetupFile());
    QtSerialPort port;
    // The dialogs are parented to the main window and owned by the vector. Each one is shown,
    // measured and hidden in turn, so only one is visible at a time.
    std::vector<std::unique_ptr<QDialog>> dialogs;
    dialogs.push_back(std::make_unique<frmAbout>(*program, main));
    dialogs.push_back(std::make_unique<FrmSetLanguage>(*program, main));
    dialogs.push_back(std::make_unique<FrmModelInfo>(*program, main));
    dialogs.push_back(std::make_unique<FrmSetComm>(program->settings(), program->texts(), ports, main));
    dialogs.push_back(
        std::make_unique<LoadFrmLink>(program->settings(), program->texts(), program->messages(), ports, port, main));
    dialogs.push_back(std::make_unique<FrmPassWord>(program->texts(), "", main));
    dialogs.push_back(std::make_unique<FrmProgress>(program->texts(), LinkOperation::ReadMemory, main));
    for (const auto& dialog : dialogs) {
        dialog->show();
        QApplication::processEvents();
        const QSize size = dialog->size();
        // The dialog's size without its frame must fit 640 x 390, the room left for the program
        // once the title bar and desktop panel are taken off.
        EXPECT_TRUE(size.width() <= kScaledScreenRoom.width() && size.height() <= kScaledScreenRoom.height())
            << dialog->objectName().toStdString() << " opens at " << size.width() << " x " << size.height();
        // Run at QT_SCALE_FACTOR=2 on a 1280 x 900 screen (a ctest of its own), the
        // screen itself is the limit.
        const QSize room = dialog->screen()->availableSize();
        // Only when QT_SCALE_FACTOR is set must the screen measure 640 x 450. The frame geometry,
        // which includes the title bar, must fit whatever screen is reported.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            EXPECT_EQ(room, QSize(640, 450)) << "screen set-up";
        }
        EXPECT_TRUE(dialog->frameGeometry().width() <= room.width() && dialog->frameGeometry().height() <= room.height())
            << dialog->objectName().toStdString() << " does not fit the " << room.width() << " x " << room.height()
            << " screen";
        dialog->hide();
    }
}

// Names the two instances English and Chinese after their CurrentLanguage value.
INSTANTIATE_TEST_SUITE_P(BothLanguages, DialogSizeTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "English" : "Chinese"; });

}  // namespace
}  // namespace tovel::testing
