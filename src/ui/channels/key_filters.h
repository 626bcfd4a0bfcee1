#pragma once
// Keystroke rules of the channel windows' text fields and pickers, installed
// as event filters: a rule sees every key press of its control and consumes
// the ones it handles itself.
#include <functional>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace tovel {

// The rule returns true when it consumed the key.
void installKeyRule(QWidget* control, std::function<bool(QKeyEvent* key)> rule);

// The wheel turned over control scrolls `scrolled` (a table's viewport) instead:
// a picker laid over a cell does not change its value in passing.
void wheelScrolls(QWidget* control, QWidget* scrolled);

bool isEnterKey(const QKeyEvent* key);
bool isEscapeKey(const QKeyEvent* key);
// Arrows, Page Up/Down, Home and End.
bool isNavigationKey(const QKeyEvent* key);
// Cut, copy and paste by Ctrl+X/C/V or Shift+Delete/Ctrl+Insert/Shift+Insert.
bool isClipboardKey(const QKeyEvent* key);
// The character a key types, 0 for keys that type nothing (Backspace, arrows).
char32_t typedChar(const QKeyEvent* key);
// A key that types a printable character (code 32 and above, DEL aside).
bool typesPrintable(const QKeyEvent* key);

// A text field that takes no clipboard, drag-and-drop, middle-button or
// input-method text and has no context menu; only typed characters reach it.
void typingOnly(QLineEdit* field);

// Filters the printable characters typed into field: `accept` gives the
// character to insert (possibly changed, e.g. upper-cased) or 0 to refuse it.
// Characters above code 127 and the clipboard keys are refused; other keys
// (Backspace, arrows, Enter) pass on.
void filterTypedChars(QLineEdit* field, std::function<char32_t(char32_t typed)> accept);

}  // namespace tovel
