// The language switch, and every caption of the shell's windows in both
// installed languages.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTreeWidget>

#include "app/frm_about.h"
#include "app/frm_model_info.h"
#include "app/frm_set_language.h"
#include "app/window_names.h"
#include "base/text_ids.h"
#include "ui_world.h"

namespace tovel::testing {
namespace {

class LanguageTest : public UiWorld {
protected:
    void SetUp() override {
        makeProgram();
        program->registerWindow(window_name::kChannelGrid, [](frmMain&) { return new QWidget; });
        program->registerWindow(window_name::kOptFeatures, [](frmMain&) { return new QWidget; });
        startMain();
        main->ShowChildWindow(window_name::kOptFeatures);
    }
    // Chooses entry in the language dialog opened from the menu, then OK.
    void chooseLanguage(int entry) {
        whenModalOpens([&](QWidget* dialog) {
            EXPECT_EQ(dialog->objectName(), "FrmSetLanguage");
            auto* combo = dialog->findChild<QComboBox*>("Combo1");
            EXPECT_EQ(combo->currentIndex(), program->settings().uiLanguage - 1);
            combo->setCurrentIndex(entry);
            dialog->findChild<QAbstractButton*>("CommandOK")->click();
        });
        findAction("mnuLanguage")->trigger();
    }
    QStringList openWindows() {
        QStringList names;
        for (auto* sub : main->loadedChildWindows()) names << sub->widget()->objectName();
        return names;
    }
};

TEST_F(LanguageTest, SwitchingRedrawsTitleMenusTreeAndStatusBarAndLeavesOnlyTheGrid) {
    chooseLanguage(1);
    EXPECT_EQ(setupValue("CurrentLanguage"), "2");
    EXPECT_EQ(program->settings().languageFile, "chinese.ini");
    EXPECT_TRUE(main->windowTitle().startsWith(QString::fromStdString(chineseText(text_id::kAppTitle) + "[Tovel:")));
    EXPECT_EQ(main->findChild<QMenu*>("mnuFile")->title().toStdString(), chineseText(text_id::kMenuFile));
    EXPECT_EQ(findAction("mnuHelpAbout")->text().toStdString(), chineseText(text_id::kMenuAbout));
    EXPECT_EQ(findAction("SaveFile")->toolTip().toStdString(), chineseText(text_id::kToolSave));
    auto* root = main->findChild<QTreeWidget*>("TreeView1")->topLevelItem(0);
    EXPECT_EQ(root->child(0)->text(0).toStdString(), chineseText(text_id::kTreeChannels));
    EXPECT_EQ(panelText(3).toStdString(), chineseText(text_id::kStatusPort) + "3");
    EXPECT_EQ(main->fileDialogFilter().toStdString(), chineseText(text_id::kFileFilter) + " (*.dat)");
    EXPECT_EQ(openWindows(), QStringList{window_name::kChannelGrid});
}

TEST_F(LanguageTest, ChoosingTheLanguageInUseWritesItAgainAndChangesNothing) {
    writeSetup({{"IsFirstRun", "0"}});
    const QString title = main->windowTitle();
    chooseLanguage(0);
    EXPECT_EQ(setupValue("CurrentLanguage"), "1");
    EXPECT_EQ(main->windowTitle(), title);
    EXPECT_EQ(openWindows().size(), 2) << "no window was closed";
}

class LanguageAtStartTest : public UiWorld {};

TEST_F(LanguageAtStartTest, CaptionsDrawnAtLoadCountAsTheCurrentLanguage) {
    // mysetup.ini's language differs from the locale's: the main window draws
    // it at once, and its first activation changes nothing.
    writeSetup({{"IsFirstRun", "0"}, {"CurrentLanguage", "2"}});
    makeProgram();
    program->registerWindow(window_name::kChannelGrid, [](frmMain&) { return new QWidget; });
    program->registerWindow(window_name::kOptFeatures, [](frmMain&) { return new QWidget; });
    startMain();
    EXPECT_EQ(main->findChild<QMenu*>("mnuFile")->title().toStdString(), chineseText(text_id::kMenuFile));
    main->ShowChildWindow(window_name::kOptFeatures);
    main->checkLanguageChange();
    EXPECT_EQ(main->loadedChildWindows().size(), 2);
}

TEST_F(LanguageTest, CancelChangesNothing) {
    writeSetup({{"IsFirstRun", "0"}});
    whenModalOpens([](QWidget* dialog) {
        dialog->findChild<QComboBox*>("Combo1")->setCurrentIndex(1);
        dialog->findChild<QAbstractButton*>("CommandCancel")->click();
    });
    findAction("mnuLanguage")->trigger();
    EXPECT_EQ(setupValue("CurrentLanguage"), "<missing>");
    EXPECT_EQ(program->settings().uiLanguage, 1);
}

// Every caption, menu entry, tooltip and label of the shell, with the
// language files installed beside the program.
class InstalledCaptionsTest : public UiWorld, public ::testing::WithParamInterface<int> {};

void expectCaptionsIn(QWidget* window, const char* where) {
    SCOPED_TRACE(where);
    EXPECT_FALSE(window->windowTitle().isEmpty());
    for (auto* label : window->findChildren<QLabel*>())
        if (label->pixmap().isNull() && !label->isHidden()) {
            EXPECT_FALSE(label->text().trimmed().isEmpty()) << label->objectName().toStdString();
        }
    for (auto* button : window->findChildren<QPushButton*>())
        if (!button->isHidden()) {
            EXPECT_FALSE(button->text().trimmed().isEmpty()) << button->objectName().toStdString();
        }
    for (auto* combo : window->findChildren<QComboBox*>())
        for (int i = 0; i < combo->count(); ++i)
            EXPECT_FALSE(combo->itemText(i).trimmed().isEmpty()) << combo->objectName().toStdString() << " " << i;
}

TEST_P(InstalledCaptionsTest, NoCaptionIsEmpty) {
    const std::filesystem::path installed = TOVEL_STAGED_PROGRAM_DIR;
    ASSERT_TRUE(std::filesystem::exists(installed / "language" / "english.ini"))
        << "the language files are staged with the installation tree";
    writeSetup({{"IsFirstRun", "0"}, {"CurrentLanguage", std::to_string(GetParam())}});
    ProgramOptions options;
    options.programFolder = installed;
    options.installationRoot = installationRoot();
    options.settingsOrganisation = organisation;
    options.prompt = &prompt;
    options.factoryMode = true;  // every entry visible
    options.environment = environmentFromMap({});
    program = std::make_unique<Program>(std::move(options));
    startMain();

    EXPECT_FALSE(main->windowTitle().isEmpty());
    for (QAction* entry : main->menuBar()->actions()) {
        QMenu* menu = entry->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_FALSE(menu->title().isEmpty()) << menu->objectName().toStdString();
        for (QAction* action : menu->actions())
            if (!action->isSeparator()) {
                EXPECT_FALSE(action->text().isEmpty()) << action->objectName().toStdString();
            }
    }
    for (const char* key : {"NewFile", "OpenFile", "SaveFile", "Print", "ReadRadio", "CommSet", "WriteRadio", "About"})
        EXPECT_FALSE(findAction(key)->toolTip().isEmpty()) << key;
    auto* root = main->findChild<QTreeWidget*>("TreeView1")->topLevelItem(0);
    EXPECT_FALSE(root->text(0).isEmpty());
    for (int i = 0; i < root->childCount(); ++i)
        EXPECT_FALSE(root->child(i)->text(0).isEmpty()) << root->child(i)->data(0, Qt::UserRole).toString().toStdString();
    for (int panel = 1; panel <= 5; ++panel) EXPECT_FALSE(panelText(panel).isEmpty()) << panel;
    EXPECT_NE(main->fileDialogFilter(), " (*.dat)");

    frmAbout about(*program, main);
    expectCaptionsIn(&about, "frmAbout");
    FrmSetLanguage language(*program, main);
    expectCaptionsIn(&language, "FrmSetLanguage");
    FrmModelInfo model(*program, main);
    expectCaptionsIn(&model, "FrmModelInfo");
    using namespace text_id;
    for (int id : {kFileFilter, kFileError, kSaveChanges, kConfirmSave, kModelChange, kModelChangeTitle, kConfirmNew,
                   kWrongSize, kVersionOfRadio, kVersionOfProgram, kVersionRejected, kVersionOfFile, kNoVersion})
        EXPECT_FALSE(program->text(id).isEmpty()) << "message " << id;
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, InstalledCaptionsTest, ::testing::Values(1, 2),
                         [](const auto& info) { return info.param == 1 ? "English" : "Chinese"; });

}  // namespace
}  // namespace tovel::testing
