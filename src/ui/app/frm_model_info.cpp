/*
 * Builds the modal model dialog, which has a model drop-down filled from modelChoices and a band
 * drop-down whose entries depend on the chosen model. Each model change refills the bands through
 * fillBands, which then shows the session's current band text again. OK passes both texts to
 * confirmModelChoice and closes the dialog. A new document is started without further questions
 * only when confirmModelChoice returns true.
 */
#include "frm_model_info.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "base/text_ids.h"
#include "document/model.h"
#include "document/model_choice.h"
#include "program.h"
#include "window_helpers.h"

namespace tovel {

FrmModelInfo::FrmModelInfo(Program& program, QWidget* parent) : QDialog(parent), program_(program) {
    setObjectName(QStringLiteral("FrmModelInfo"));
    setWindowTitle(program.text(text_id::kModelCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* modelLabel = new QLabel(program.text(text_id::kModelLabel), this);
    modelLabel->setObjectName(QStringLiteral("Label1_0"));
    auto* bandLabel = new QLabel(program.text(text_id::kModelBandLabel), this);
    bandLabel->setObjectName(QStringLiteral("Label1_1"));
    model_ = new QComboBox(this);
    model_->setObjectName(QStringLiteral("Combo1"));
    band_ = new QComboBox(this);
    band_->setObjectName(QStringLiteral("Combo2"));
    // The band drop-down takes text: the current band shows even when the
    // model offers no band of that name.
    band_->setEditable(true);
    // The user cannot type a band and can only pick a listed one, while setEditText can still show
    // a name that is not in the list.
    band_->lineEdit()->setReadOnly(true);
    model_->setMinimumWidth(200);
    band_->setMinimumWidth(200);

    for (const auto& name : modelChoices()) model_->addItem(qs(name));
    SelectComboByText(model_, qs(ModelDisplayName(program.session().modelFamily)));
    // The first fill is done by hand because the refill signal is connected only afterwards, so
    // preselecting the model above does not trigger it.
    fillBands();
    connect(model_, &QComboBox::currentIndexChanged, this, [this] { fillBands(); });
    enterMovesFocus(model_);
    enterMovesFocus(band_);

    auto* fields = new QGridLayout;
    fields->addWidget(modelLabel, 0, 0);
    fields->addWidget(model_, 0, 1);
    fields->addWidget(bandLabel, 1, 0);
    fields->addWidget(band_, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addSpacing(10);
    layout->addLayout(okCancelRow(this, program.texts(), [this] { onOk(); }));
}

void FrmModelInfo::fillBands() {
    band_->clear();
    for (const auto& band : bandChoices(toStd(model_->currentText()))) band_->addItem(qs(band));
    // On an empty band list the index is left alone; otherwise the first entry becomes current
    // before the edit text is overwritten.
    if (band_->count() > 0) band_->setCurrentIndex(0);
    // Because the combo is editable, currentText returns this edit text. OK therefore passes the
    // session's band unchanged after a model switch unless the user picks another entry.
    band_->setEditText(qs(program_.session().bandText));
}

void FrmModelInfo::onOk() {
    // The dialog closes in every case, before a new document replaces the old.
    const bool replace = confirmModelChoice(program_.session(), program_.messages(), toStd(model_->currentText()),
                                            toStd(band_->currentText()));
    accept();
    if (replace) program_.commands().newWithoutQuestions();
}

}  // namespace tovel
