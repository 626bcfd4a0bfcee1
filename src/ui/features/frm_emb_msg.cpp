#include "features/frm_emb_msg.h"
#include "base/text_ids.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "channels/channel_editing.h"
#include "channels/key_filters.h"
#include "features/embedded_message.h"
#include "window_helpers.h"

namespace tovel {
namespace {

// A line's bytes shown one character each (Latin-1), so that a line read from
// a file or the radio comes back byte for byte.
QString lineText(const std::string& bytes) {
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
std::string lineBytes(const QString& text) { return text.toLatin1().toStdString(); }

}  // namespace

FrmEmbMsg::FrmEmbMsg(FeatureEditing& editing, QWidget* parent) : QWidget(parent), editing_(editing) {
    setObjectName(QStringLiteral("FrmEmbMsg"));
    setAttribute(Qt::WA_DeleteOnClose);
    guarded(editing_.messages, "FrmEmbMsg_Form_Load", [this] {
        buildControls();
        help_->hide();
        setWindowTitle(editing_.text(text_id::kEmbeddedMsgCaption));
        SetCloseHelpCaptions(this, editing_.texts);
        showLines();
    });
}

void FrmEmbMsg::buildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    for (int i = 0; i < kEmbeddedLines; ++i) {
        auto* line = new QLineEdit(this);
        line->setObjectName(QStringLiteral("Text1_%1").arg(i));
        line->setMaxLength(kEmbeddedLineLength);
        line->setMinimumWidth(line->fontMetrics().horizontalAdvance(QString(kEmbeddedLineLength + 2, QLatin1Char('W'))));
        // Every character up to code 127 is taken; clipboard keys and higher codes are not.
        filterTypedChars(line, [](char32_t typed) { return typed; });
        enterMovesFocus(line);
        lines_[i] = line;
        outer->addWidget(line);
    }
    const HelpCloseButtons row = addHelpCloseRow(this, outer);
    help_ = row.help;
    close_ = row.close;
}

// Opening the window stores every line that shows text again in the stored form.
void FrmEmbMsg::showLines() {
    DocumentRecord& record = editing_.record();
    normaliseEmbeddedLines(record);
    for (int i = 0; i < kEmbeddedLines; ++i) {
        lines_[i]->setText(lineText(embeddedLineText(record, i)));
        connect(lines_[i], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    }
}

void FrmEmbMsg::Text1_Change(int i) {
    // The keystrokes typed into one line are one undo step.
    guarded(editing_.messages, "FrmEmbMsg_Text1_Change", [&] {
        editing_.session.recordChange(
            {}, [&] { storeEmbeddedLine(editing_.record(), i, lineBytes(lines_[i]->text())); }, Merge::Typing);
    });
}

void FrmEmbMsg::showDocument() {
    for (int i = 0; i < kEmbeddedLines; ++i) {
        const QSignalBlocker quiet(lines_[i]);  // showing a value stores nothing
        lines_[i]->setText(lineText(embeddedLineText(editing_.record(), i)));
    }
}

}  // namespace tovel
