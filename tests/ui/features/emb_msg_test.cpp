// FrmEmbMsg on its own: what opening shows and stores, typing, clearing, the
// keys the boxes refuse, and Enter.
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "feature_windows_fixture.h"
#include "features/frm_emb_msg.h"

namespace tovel::testing {
namespace {

class EmbMsgWindow : public FeatureWindows {
protected:
    QLineEdit* messageLine(QWidget* window, int i) { return Child<QLineEdit>(window, QStringLiteral("Text1_%1").arg(i)); }
    // These are the 16 stored bytes of message line i, NULs included.
    std::string storedValue(int i) { return record().embeddedMessages[i].raw(); }
    // A key that types text, as a keyboard layout or Alt and a code do.
    void TypeText(QWidget* control, const QString& text, Qt::KeyboardModifiers modifiers = {}) {
        // Key_unknown with a text makes the character arrive only as text, unlike
        // QTest::keyClicks, which sends key codes; a press and a release are both sent.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, modifiers, text);
        QApplication::sendEvent(control, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, modifiers, text);
        QApplication::sendEvent(control, &release);
    }
};

// Shown text ends at the first NUL and drops trailing spaces, and a line that shows text is
// rewritten as that text, one NUL and spaces: AB, NUL, CD stores AB, NUL and 13 spaces, and HELLO
// stores HELLO, NUL and 10 spaces.
TEST_F(EmbMsgWindow, OpeningShowsEachLineAndStoresTheLinesThatShowText) {
    record().embeddedMessages[0].assign(std::string("AB\0CD           ", 16));
    record().embeddedMessages[1].assign("HELLO           ");
    record().embeddedMessages[2].assign(std::string(16, ' '));
    record().embeddedMessages[3].assign(std::string("\0               ", 16));
    FrmEmbMsg* window = Open<FrmEmbMsg>();
    EXPECT_EQ(window->windowTitle(), "E20000");
    EXPECT_EQ(Child<QPushButton>(window, "CommandClose")->text(), "E9023");
    EXPECT_TRUE(Child<QPushButton>(window, "CommandHelp")->isHidden());
    const QString shown[] = {"AB", "HELLO", "", ""};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(messageLine(window, i)->text(), shown[i]) << i;
    EXPECT_EQ(storedValue(0), std::string("AB\0             ", 16));
    EXPECT_EQ(storedValue(1), std::string("HELLO\0          ", 16));
    EXPECT_EQ(storedValue(2), std::string(16, ' ')) << "an empty line stays as it was";
    EXPECT_EQ(storedValue(3), std::string("\0               ", 16));
}

// A full 16-character line stores no NUL; a shorter one stores its text, one NUL and then spaces,
// as the cleared line (NUL and 15 spaces) shows.
TEST_F(EmbMsgWindow, EveryChangeOfALineIsStoredAtOnce) {
    FrmEmbMsg* window = Open<FrmEmbMsg>();
    QLineEdit* line = messageLine(window, 1);
    QTest::keyClicks(line, "ABCDEFGHIJKLMNOPQ");
    EXPECT_EQ(line->text(), "ABCDEFGHIJKLMNOP") << "a line takes 16 characters";
    EXPECT_EQ(storedValue(1), "ABCDEFGHIJKLMNOP");
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(storedValue(1), std::string("ABCDEFGHIJKLMNO\0", 16));
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_Backspace);
    EXPECT_EQ(storedValue(1), std::string("\0               ", 16));
    QTest::keyClicks(line, "A b, 7!");
    EXPECT_EQ(storedValue(1), std::string("A b, 7!\0        ", 16));
}

// Both paste shortcuts are refused, and cut and copy change neither the line nor the clipboard.
TEST_F(EmbMsgWindow, TheBoxesRefuseTheClipboardAndCodesAbove127) {
    FrmEmbMsg* window = Open<FrmEmbMsg>();
    QLineEdit* line = messageLine(window, 0);
    QApplication::clipboard()->setText("PASTE");
    QTest::keyClick(line, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(line->text(), "");
    QTest::keyClicks(line, "AB");
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(line, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(line->text(), "AB");
    EXPECT_EQ(QApplication::clipboard()->text(), "PASTE");

    QTest::keyClick(line, Qt::Key_End);
    // Each character is typed at the end of AB, and none above code 127 is taken, with or without
    // Alt.
    TypeText(line, QString::fromUtf8("é"));
    TypeText(line, QString::fromUtf8("ç"), Qt::AltModifier);
    TypeText(line, QString::fromUtf8("中"));
    EXPECT_EQ(line->text(), "AB");
    EXPECT_EQ(storedValue(0), std::string("AB\0             ", 16));
}

TEST_F(EmbMsgWindow, ALineWithCodesAbove127ComesBackByteForByte) {
    // The line is four bytes above 127, a space, MHz and a NUL, then seven spaces: 9 + 7 = 16
    // bytes.
    const std::string stored = std::string("\xB0\xA1\xB0\xA2 MHz\0", 9) + std::string(7, ' ');
    record().embeddedMessages[2].assign(stored);
    FrmEmbMsg* window = Open<FrmEmbMsg>();
    // Each of the eight bytes before the NUL shows as one character.
    EXPECT_EQ(messageLine(window, 2)->text().size(), 8);
    // Opening leaves this line unchanged because it is already text, one NUL and spaces.
    EXPECT_EQ(storedValue(2), stored);
    QTest::keyClick(messageLine(window, 2), Qt::Key_End);
    QTest::keyClicks(messageLine(window, 2), "!");
    // Appending ! keeps the high bytes exactly and moves the NUL one place on.
    EXPECT_EQ(storedValue(2), std::string("\xB0\xA1\xB0\xA2 MHz!\0", 10) + std::string(6, ' '));
}

TEST_F(EmbMsgWindow, EnterMovesToTheNextLine) {
    FrmEmbMsg* window = Open<FrmEmbMsg>();
    window->activateWindow();
    // Focus checks need the window to be active, so the test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    messageLine(window, 0)->setFocus();
    QTest::keyClicks(messageLine(window, 0), "X");
    QTest::keyClick(messageLine(window, 0), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), messageLine(window, 1));
    EXPECT_EQ(messageLine(window, 0)->text(), "X");
}

}  // namespace
}  // namespace tovel::testing
