/*
 * Builds the password dialog: a label and a masked line edit limited to kMaxLength characters. The
 * edit is prefilled with the current password and fully selected, so typing replaces it. The
 * constructor stores current in password_, and password() returns that until OK overwrites it with
 * the edited text.
 */
#include "link/frm_pass_word.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/text.h"
#include "base/text_ids.h"
#include "channels/key_filters.h"
#include "window_helpers.h"

namespace tovel {

FrmPassWord::FrmPassWord(const LanguageTable& texts, const std::string& current, QWidget* parent)
    : QDialog(parent), password_(current) {
    setObjectName(QStringLiteral("FrmPassWord"));
    setWindowTitle(LanguageText(texts, text_id::kPasswordCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label = new QLabel(LanguageText(texts, text_id::kPasswordLabel), this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    text_ = new QLineEdit(this);
    text_->setObjectName(QStringLiteral("Text1"));
    text_->setEchoMode(QLineEdit::Password);
    text_->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));  // "*"
    text_->setMaxLength(kMaxLength);
    // The box is wide enough for ten 'W' characters (kMaxLength 4 plus 6), which leaves room
    // beyond the longest entry.
    text_->setMinimumWidth(text_->fontMetrics().horizontalAdvance(QString(kMaxLength + 6, QLatin1Char('W'))));
    // The radio keeps one byte per character: no character above code 127, nothing pasted.
    filterTypedChars(text_, [](char32_t typed) { return typed; });
    // A longer current password shows only its first four characters.
    text_->setText(qs(current).left(kMaxLength));
    label->setBuddy(text_);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(text_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(row);
    layout->addSpacing(6);
    layout->addLayout(okCancelRow(this, texts, [this] { onOk(); }));
    text_->selectAll();
    text_->setFocus();
}

void FrmPassWord::onOk() {
    // toLatin1 turns each character into one byte before TrimFixStr.
    password_ = TrimFixStr(text_->text().toLatin1().toStdString());
    accept();
}

}  // namespace tovel
