/*
 * Event filters enforce the keystroke rules of text fields and pickers. Each filter object is
 * parented to the control it watches, so it is deleted with that control. KeyRule passes key
 * presses to a rule function, WheelTo forwards wheel turns to another widget, and NoMousePaste
 * drops middle-button clicks. filterTypedChars combines typingOnly with a KeyRule, so typed
 * characters are the only way text enters the field.
 */
#include "channels/key_filters.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QCoreApplication>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

namespace tovel {
namespace {

class KeyRule : public QObject {
public:
    KeyRule(QObject* parent, std::function<bool(QKeyEvent*)> rule) : QObject(parent), rule_(std::move(rule)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Shortcut overrides would let Ctrl+V reach the field behind the rule's back.
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (isClipboardKey(key)) {
                // Accepting the override makes Qt deliver the clipboard key to this control as a
                // key press instead of firing an application shortcut. The rule then sees that key
                // press.
                event->accept();
                return true;
            }
        }
        // A true result from the rule consumes the key; any other event or key goes on to the
        // control.
        if (event->type() == QEvent::KeyPress && rule_(static_cast<QKeyEvent*>(event))) return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QKeyEvent*)> rule_;
};

class WheelTo : public QObject {
public:
    WheelTo(QObject* parent, QWidget* scrolled) : QObject(parent), scrolled_(scrolled) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // After the scrolled widget is deleted the QPointer reads null, and wheel events reach the
        // control again.
        if (event->type() != QEvent::Wheel || !scrolled_) return QObject::eventFilter(watched, event);
        auto* wheel = static_cast<QWheelEvent*>(event);
        // The event is rebuilt with the position mapped into the scrolled widget's coordinates and
        // every delta kept.
        const QPointF at = scrolled_->mapFromGlobal(wheel->globalPosition());
        QWheelEvent moved(at, wheel->globalPosition(), wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                          wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source());
        QCoreApplication::sendEvent(scrolled_, &moved);
        // The original wheel event is consumed, so the control itself never sees it.
        return true;
    }

private:
    QPointer<QWidget> scrolled_;
};

// Middle-button paste of the selection bypasses the key rules.
class NoMousePaste : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto type = event->type();
        // Release and double click are dropped as well as the press, so no half of a middle-button
        // paste gets through.
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
            type == QEvent::MouseButtonDblClick)
            if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton) return true;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

void installKeyRule(QWidget* control, std::function<bool(QKeyEvent*)> rule) {
    // The filter is owned by control. Qt runs the most recently installed filter first when a
    // control has several.
    control->installEventFilter(new KeyRule(control, std::move(rule)));
}

void wheelScrolls(QWidget* control, QWidget* scrolled) { control->installEventFilter(new WheelTo(control, scrolled)); }

bool isEnterKey(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

bool isEscapeKey(const QKeyEvent* key) { return key->key() == Qt::Key_Escape; }

bool isNavigationKey(const QKeyEvent* key) {
    switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End: return true;
        default: return false;
    }
}

bool isClipboardKey(const QKeyEvent* key) {
    // Only these four modifiers are compared, and they must match exactly: Ctrl+Shift+V is not a
    // clipboard key, while the dedicated Cut, Copy and Paste keys count with any modifiers.
    const auto mods = key->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier | Qt::MetaModifier);
    const int k = key->key();
    if (mods == Qt::ControlModifier && (k == Qt::Key_X || k == Qt::Key_C || k == Qt::Key_V || k == Qt::Key_Insert))
        return true;
    if (mods == Qt::ShiftModifier && (k == Qt::Key_Delete || k == Qt::Key_Insert)) return true;
    return k == Qt::Key_Cut || k == Qt::Key_Copy || k == Qt::Key_Paste;
}

char32_t typedChar(const QKeyEvent* key) {
    const QString text = key->text();
    if (text.isEmpty()) return 0;
    // Only the first code point of the key's text is used; a key with empty text gives 0.
    const auto codePoints = text.toUcs4();
    return codePoints.isEmpty() ? 0 : codePoints.front();
}

bool typesPrintable(const QKeyEvent* key) {
    // With Ctrl or Meta held a key is a shortcut (Ctrl+A selects all), not typing.
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const char32_t c = typedChar(key);
    // Codes below 32, such as Backspace (8) and Tab (9), and DEL (127) are not printable.
    return c >= 32 && c != 127;
}

void typingOnly(QLineEdit* field) {
    field->setContextMenuPolicy(Qt::NoContextMenu);
    field->setDragEnabled(false);
    field->setAcceptDrops(false);
    field->setAttribute(Qt::WA_InputMethodEnabled, false);  // composed text would skip the key rules
    field->installEventFilter(new NoMousePaste(field));
}

void filterTypedChars(QLineEdit* field, std::function<char32_t(char32_t)> accept) {
    typingOnly(field);
    installKeyRule(field, [field, accept = std::move(accept)](QKeyEvent* key) {
        if (isClipboardKey(key)) return true;
        if (!typesPrintable(key)) return false;
        const char32_t typed = typedChar(key);
        // Characters above 127 are refused without calling accept. If accept turns 'a' into 'A',
        // 'A' is inserted and the original key consumed. If it returns 'a' unchanged, false lets
        // the field insert it normally.
        const char32_t taken = typed > 127 ? 0 : accept(typed);
        if (taken == 0) return true;
        if (taken != typed) {
            field->insert(QString::fromUcs4(&taken, 1));
            return true;
        }
        return false;
    });
}

}  // namespace tovel
