#include "frm_set_language.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "app/language_choice.h"
#include "program.h"
#include "window_helpers.h"

namespace tovel {

FrmSetLanguage::FrmSetLanguage(Program& program, QWidget* parent) : QDialog(parent), program_(program) {
    setObjectName(QStringLiteral("FrmSetLanguage"));
    setWindowTitle(program.text(23000));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label = new QLabel(program.text(23001), this);
    label->setObjectName(QStringLiteral("Label1"));
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo1"));
    combo_->addItem(program.text(23002));
    combo_->addItem(program.text(23003));
    combo_->setMinimumWidth(180);
    SelectComboByIndex(combo_, LanguageEntryOf(program.settings()));
    EnterMovesFocus(combo_);

    auto* ok = new QPushButton(this);
    ok->setObjectName(QStringLiteral("CommandOK"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(this);
    cancel->setObjectName(QStringLiteral("CommandCancel"));
    SetOkCancelCaptions(this, program.texts());
    connect(ok, &QPushButton::clicked, this, [this] { onOk(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* fields = new QHBoxLayout;
    fields->addWidget(label);
    fields->addWidget(combo_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(10);
    layout->addLayout(buttons);
    setMinimumWidth(320);
}

void FrmSetLanguage::onOk() {
    ChooseLanguage(program_.settings(), ComboIndexOr(combo_, 0));
    accept();
}

}  // namespace tovel
