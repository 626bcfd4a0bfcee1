#pragma once
// A new document (channels 1 and 521, group 3 shown) with the channel store,
// a language table whose texts name their id ("E14013"), a scripted prompt,
// and helpers that reach the windows' controls by name and click, type and
// press keys on them as the user would.
#include <QComboBox>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/language.h"
#include "app/startup.h"
#include "channels/channel_editing.h"
#include "channels/channel_store.h"
#include "channels/frm_ch_info_edit.h"
#include "channels/frm_comm_ch_info.h"
#include "document/session.h"
#include "support/scripted_prompt.h"

class QLineEdit;
class QTableWidget;

namespace tovel::testing {

class ChannelWindows : public ::testing::Test {
protected:
    ChannelWindows();
    ~ChannelWindows() override;

    // The windows, shown; the editor opens as the grid's button opens it.
    FrmCommChInfo* openGrid();
    FrmCHInfoEdit* openEditor();

    // A control of a window by its object name; fails the test when missing.
    template <class T>
    T* Child(QWidget* window, const char* name) {
        T* child = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QTableWidget* gridTable();
    QLineEdit* gridText1();
    // The grid's cursor as (row from 1, column).
    std::pair<int, int> cursorCell();
    // The in-place editor visible over the table, by object name ("" when none).
    std::string visibleEditor();
    QString gridCell(int row, int col);

    // Clicks a cell of the grid (rows counted from 1).
    void clickCell(int row, int col);
    // Picks entry `index` of a picker from its opened list, as a mouse click does.
    void pickEntry(QComboBox* picker, int index);
    void pressEnter(QWidget* control);
    void typeInto(QWidget* control, const QString& text);
    void clearAndType(QLineEdit* field, const QString& text);

    ChannelRecord* Channel(int number);
    ChannelRecord& addChannel(int number, const char* rx = "27.62500");
    std::vector<int> channelNumbers() const;

    QTemporaryDir folder;
    Settings settings;
    std::unique_ptr<LanguageTable> texts;
    ScriptedPrompt prompt;
    std::unique_ptr<Messenger> messages;
    DocumentSession session;
    std::unique_ptr<ChannelStore> store;
    std::unique_ptr<ChannelEditing> editing;
    FrmCommChInfo* grid = nullptr;
    FrmCHInfoEdit* editor = nullptr;
};

}  // namespace tovel::testing
