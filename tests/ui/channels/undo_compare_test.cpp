// Edit > Undo / Redo in the main window with the channel windows open, and
// File > Compare with... listing the differences from a saved document.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <fstream>

#include "channels/connect_channel_windows.h"
#include "channels/frm_ch_info_edit.h"
#include "channels/frm_comm_ch_info.h"
#include "document/channel_table.h"
#include "document/document_files.h"
#include "frm_compare.h"
#include "ui_world.h"

namespace tovel::testing {
namespace {

// Each test starts from a program whose channel windows are connected to the main window, with the
// grid open and the editor opened through the grid's button.
class UndoInMain : public UiWorld {
protected:
    void SetUp() override {
        makeProgram();
        connectChannelWindows(*program);
        startMain();
        QTest::mouseClick(grid()->findChild<QPushButton*>("CommandCHInfoEdit"), Qt::LeftButton);
        // The ASSERT in SetUp stops the test before its body runs if the editor window did not
        // open.
        ASSERT_NE(editor(), nullptr);
    }
    FrmCommChInfo* grid() const { return dynamic_cast<FrmCommChInfo*>(main->childWindow("frmCommChInfo")); }
    FrmCHInfoEdit* editor() const { return dynamic_cast<FrmCHInfoEdit*>(main->childWindow("FrmCHInfoEdit")); }
    QTableWidget* table() const { return grid()->findChild<QTableWidget*>("MSFlexGrid1"); }
    // Types a receive frequency into row `row` of the grid and presses Enter.
    void enterInGrid(int row, const QString& text) {
        // Column 1 of the table holds the receive frequency, and the row here is counted from 1,
        // so row 4 clicks item(3, 1).
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, table()->visualItemRect(table()->item(row - 1, 1)).center());
        auto* field = grid()->findChild<QLineEdit*>("Text1");
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    QString editorRx() const { return editor()->findChild<QLineEdit*>("Text1")->text(); }
    bool channelExists(int channel) const { return FindChannel(program->session().working, channel).has_value(); }
};

// Entering 27.5 creates channel 124 and entering 27.6 changes it. The first undo returns it to
// 27.5, and the second removes the channel, leaving nothing to undo and the document unmodified.
// Two redos then bring back 27.60000 in both windows.
TEST_F(UndoInMain, UndoAndRedoFromTheEditMenuRedrawTheOpenGridAndEditor) {
    QAction* undo = findAction("mnuEditUndo");
    QAction* redo = findAction("mnuEditRedo");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    enterInGrid(4, "27.5");
    ASSERT_TRUE(channelExists(124));
    enterInGrid(4, "27.6");
    EXPECT_EQ(table()->item(3, 1)->text(), "27.60000");
    EXPECT_EQ(editorRx(), "27.60000");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(program->session().history.undoLabel().english, "RX frequency of channel 124");
    EXPECT_EQ(undo->text(), QString::fromStdString(englishText(9170)));  // "Undo: %1" with the label

    undo->trigger();
    EXPECT_EQ(table()->item(3, 1)->text(), "27.50000");
    EXPECT_EQ(editorRx(), "27.50000");
    EXPECT_TRUE(redo->isEnabled());

    undo->trigger();
    EXPECT_FALSE(channelExists(124));
    EXPECT_EQ(table()->item(3, 1)->text(), "");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(isDocumentModified(program->session()));

    redo->trigger();
    redo->trigger();
    EXPECT_EQ(table()->item(3, 1)->text(), "27.60000");
    EXPECT_EQ(editorRx(), "27.60000");
    EXPECT_FALSE(redo->isEnabled());
}

TEST_F(UndoInMain, CompareWithListsTheDifferencesFromTheChosenDocument) {
    // The document is written to saved.dat before any edit, so the compare lists today's edits as
    // differences seen from that file: channel 124 as removed and the group 3 name as changed.
    const std::string saved = documentPathOf("saved.dat").string();
    std::filesystem::create_directories(documentPathOf(""));
    ASSERT_TRUE(writeDocumentFile(program->documents(), saved));
    enterInGrid(4, "27.5");
    program->session().working.record.groupNames[3] = "MARINA";
    // The expected group line is built from the saved record's trimmed name.
    const std::string oldName = program->session().saved.record.groupNames[3].trimmed();

    // The scripted prompt's file queue answers the file dialog that Compare with... opens.
    prompt.files.push_back(saved);
    findAction("mnuFileCompare")->trigger();
    auto* window = dynamic_cast<FrmCompare*>(main->childWindow("FrmCompare"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lines(), (QStringList{"channel 124: removed (RX 27.50000)",
                                            QString::fromStdString("group 3 name: 'MARINA' → '" + oldName + "'")}));
    EXPECT_EQ(window->findChild<QLabel*>("Label1")->text(), QString::fromStdString(englishText(9176)));

    // A file that is no document, image or backup is refused with its reason.
    { std::ofstream(documentPathOf("junk.dat")) << "junk"; }
    prompt.files.push_back(documentPathOf("junk.dat").string());
    // The Ok answer closes the refusal message, and the last entry in asked must carry text id
    // 9174.
    prompt.answers.push_back(Answer::Ok);
    findAction("mnuFileCompare")->trigger();
    ASSERT_FALSE(prompt.asked.empty());
    EXPECT_EQ(prompt.asked.back().textId, 9174);
}

}  // namespace
}  // namespace tovel::testing
