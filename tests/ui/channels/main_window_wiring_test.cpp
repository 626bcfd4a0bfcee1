// The channel windows inside the program's main window: opened by the menu,
// the tree and a new document, committed before the document is saved, and
// still redrawn after a new document replaced the old one.
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "document/channel_table.h"
#include "channels/connect_channel_windows.h"
#include "channels/frm_ch_info_edit.h"
#include "channels/frm_comm_ch_info.h"
#include "ui_world.h"

namespace tovel::testing {
namespace {

class ChannelWindowsInMain : public UiWorld {
protected:
    void startProgram() {
        makeProgram();
        connectChannelWindows(*program);
        startMain();
    }
    QStringList childWindows() const {
        QStringList names;
        for (QMdiSubWindow* sub : main->loadedChildWindows()) names << sub->widget()->objectName();
        return names;
    }
    FrmCommChInfo* gridWindow() const { return dynamic_cast<FrmCommChInfo*>(main->childWindow("frmCommChInfo")); }
    // Types a receive frequency into row `row` of the grid, without Enter.
    void typeIntoGrid(int row, const QString& text) {
        auto* table = gridWindow()->findChild<QTableWidget*>("MSFlexGrid1");
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(row - 1, 1)).center());
        QTest::keyClicks(gridWindow()->findChild<QLineEdit*>("Text1"), text);
    }
    bool channelExists(int channel) const { return FindChannel(program->session().working, channel).has_value(); }
};

TEST_F(ChannelWindowsInMain, TheGridOpensWithTheDocumentAndOnlyOnce) {
    startProgram();
    EXPECT_EQ(childWindows(), QStringList{"frmCommChInfo"});
    findAction("mnuChannelInfo")->trigger();
    EXPECT_EQ(childWindows(), QStringList{"frmCommChInfo"});

    QTest::mouseClick(gridWindow()->findChild<QPushButton*>("CommandCHInfoEdit"), Qt::LeftButton);
    EXPECT_EQ(childWindows(), (QStringList{"frmCommChInfo", "FrmCHInfoEdit"}));
    QTest::mouseClick(gridWindow()->findChild<QPushButton*>("CommandCHInfoEdit"), Qt::LeftButton);
    EXPECT_EQ(childWindows().size(), 2);

    main->CloseCurAllWindows();
    ASSERT_TRUE(waitFor([&] { return childWindows().isEmpty(); }));
    findAction("mnuChannelInfo")->trigger();
    EXPECT_EQ(childWindows(), QStringList{"frmCommChInfo"});
}

TEST_F(ChannelWindowsInMain, ATypedFrequencyIsCommittedBeforeTheDocumentIsSaved) {
    startProgram();
    typeIntoGrid(4, "27.5");
    EXPECT_FALSE(channelExists(124));
    main->SetSaveEditData();
    EXPECT_TRUE(channelExists(124));
}

TEST_F(ChannelWindowsInMain, AfterANewDocumentTheNewGridIsStillRedrawn) {
    startProgram();
    findAction("NewFile")->trigger();
    ASSERT_TRUE(waitFor([&] { return gridWindow() && channelExists(1) && !channelExists(124); }));
    typeIntoGrid(4, "27.5");
    QTest::keyClick(gridWindow()->findChild<QLineEdit*>("Text1"), Qt::Key_Return);
    EXPECT_TRUE(channelExists(124));
    // The transmit column is written only when the store redraws the row of the new grid.
    EXPECT_EQ(gridWindow()->findChild<QTableWidget*>("MSFlexGrid1")->item(3, 2)->text(), "0.00000");
}

TEST_F(ChannelWindowsInMain, ALanguageChangeKeepsTheTypedValueAndTheNewGridIsRedrawn) {
    startProgram();
    typeIntoGrid(4, "27.5");
    FrmCommChInfo* before = gridWindow();
    program->settings().uiLanguage = kChinese;
    main->checkLanguageChange();  // closes every child window and opens the grid again at once
    EXPECT_TRUE(channelExists(124));
    ASSERT_NE(gridWindow(), before);
    QApplication::processEvents();  // the old grid goes
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    typeIntoGrid(6, "27.5");
    QTest::keyClick(gridWindow()->findChild<QLineEdit*>("Text1"), Qt::Key_Return);
    EXPECT_TRUE(channelExists(126));
    EXPECT_EQ(gridWindow()->findChild<QTableWidget*>("MSFlexGrid1")->item(5, 2)->text(), "0.00000");
}

TEST_F(ChannelWindowsInMain, EditMenuCopiesAndPastesRowsOfTheGridTheUserWorksIn) {
    startProgram();
    typeIntoGrid(1, "27.5");
    typeIntoGrid(2, "27.6");
    typeIntoGrid(3, "");  // commits row 2
    auto* table = gridWindow()->findChild<QTableWidget*>("MSFlexGrid1");
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(0, 4)).center());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      table->visualItemRect(table->item(1, 4)).center());
    findAction("mnuEditCopy")->trigger();
    // Row 8: a position of the same group that is still empty.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(7, 1)).center());
    findAction("mnuEditPaste")->trigger();
    EXPECT_TRUE(channelExists(128));
    EXPECT_TRUE(channelExists(129));
    EXPECT_EQ(table->item(8, 1)->text(), "27.60000");

    // Delete acts on the grid only while the user works in it.
    QTest::mouseClick(gridWindow()->findChild<QPushButton*>("CommandCHInfoEdit"), Qt::LeftButton);
    ASSERT_EQ(main->currentChildWindow()->objectName(), "FrmCHInfoEdit");
    findAction("mnuEditDelete")->trigger();
    EXPECT_TRUE(channelExists(128));
}

}  // namespace
}  // namespace tovel::testing
