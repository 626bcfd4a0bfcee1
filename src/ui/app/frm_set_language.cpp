/*
 * Builds the modal language dialog with one drop-down offering English and Chinese, preselected
 * from the entry that languageEntryOf reads from the settings. OK passes the chosen index to
 * chooseLanguage and closes the dialog.
 */
#include "frm_set_language.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

#include "app/language_choice.h"
#include "base/text_ids.h"
#include "program.h"
#include "window_helpers.h"

namespace tovel {

FrmSetLanguage::FrmSetLanguage(Program& program, QWidget* parent) : QDialog(parent), program_(program) {
    setObjectName(QStringLiteral("FrmSetLanguage"));
    setWindowTitle(program.text(text_id::kLanguageCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label = new QLabel(program.text(text_id::kLanguageLabel), this);
    label->setObjectName(QStringLiteral("Label1"));
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo1"));
    // The order of the entries is the index contract: 0 is English and 1 is Chinese, both for the
    // preselection and for what chooseLanguage receives.
    combo_->addItem(program.text(text_id::kLanguageEnglish));
    combo_->addItem(program.text(text_id::kLanguageChinese));
    combo_->setMinimumWidth(180);
    SelectComboByIndex(combo_, languageEntryOf(program.settings()));
    enterMovesFocus(combo_);

    auto* fields = new QHBoxLayout;
    fields->addWidget(label);
    fields->addWidget(combo_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(10);
    layout->addLayout(okCancelRow(this, program.texts(), [this] { onOk(); }));
    setMinimumWidth(320);
}

void FrmSetLanguage::onOk() {
    // The fallback index passed here is 0, the English entry.
    chooseLanguage(program_.settings(), ComboIndexOr(combo_, 0));
    accept();
}

}  // namespace tovel
