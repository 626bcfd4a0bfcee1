/*
 * Shows the radio-information record in a fixed-size form: a grid of labelled line edits, two
 * lists of one entry each, a four-line repair-reason box and a dealer frame. The constructor
 * builds the controls, then ShowByData fills every control from record_. showInCodePage refills
 * them when the code page changes, because the radio's texts are held as bytes and decoded only
 * here. Line edits sit in lines_ at indexes 0–3 and 5–11; the name Text1_4 belongs to the
 * repair-reason box instead.
 */
#include "link/frm_radio_info.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include <string>

#include "base/text.h"
#include "base/text_ids.h"
#include "channels/channel_editing.h"
#include "document/model.h"
#include "document/radio_info.h"
#include "window_helpers.h"

namespace tovel {
namespace {

// Labels end a little left of the column of boxes.
constexpr int kLabelGap = 6;

}  // namespace

FrmRadioInfo::FrmRadioInfo(const LanguageTable& texts, const RadioInfoRecord& record, TextCodePage codePage,
                           QWidget* parent)
    : QWidget(parent), texts_(texts), record_(record), codePage_(codePage) {
    setObjectName(QStringLiteral("FrmRadioInfo"));
    // Closing frees the window, so each opening from the registered factory builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(LanguageText(texts_, text_id::kRadioInfoCaption));
    buildControls();
    SetCloseHelpCaptions(this, texts_);
    ShowByData();
}

QLabel* FrmRadioInfo::newLabel(const QString& name, int textId) {
    auto* label = new QLabel(LanguageText(texts_, textId), this);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* FrmRadioInfo::addLine(QGridLayout* grid, int row, QLabel* label, int index, int maxLength) {
    auto* line = new QLineEdit(this);
    // The object name carries the lines_ index; for example, the batch number at index 6 is
    // Text1_6.
    line->setObjectName(QStringLiteral("Text1_%1").arg(index));
    line->setMaxLength(maxLength);
    // Every line is at least as wide as 18 zeros, whatever its maxLength (4 for the sales area).
    line->setMinimumWidth(line->fontMetrics().horizontalAdvance(QString(18, QLatin1Char('0'))));
    enterMovesFocus(line);
    label->setBuddy(line);
    grid->addWidget(label, row, 0);
    grid->addWidget(line, row, 1);
    // The caller picks the slot; index 4 is never filled here.
    lines_[index] = line;
    return line;
}

void FrmRadioInfo::buildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(kLabelGap);
    outer->addLayout(grid);

    int row = 0;
    // Rows are added in screen order, while the indexes follow the Text1_n names: the sales area
    // at 0 takes 4 characters, the others 16.
    addLine(grid, row++, newLabel(QStringLiteral("Label2"), text_id::kInfoSalesArea), 0, 4);
    addLine(grid, row++, newLabel(QStringLiteral("Label1_8"), text_id::kInfoBatch), 6, 16);
    addLine(grid, row++, newLabel(QStringLiteral("Label1_9"), text_id::kInfoCustomer), 7, 16);

    // The model list holds the one model; the band list the one band.
    const QStringList comboEntries[] = {{qs(ModelDisplayName(kModelFamily))}, {qs(kBandText)}};
    const int comboLabels[] = {text_id::kInfoModel, text_id::kInfoBand};
    for (int i = 0; i < 2; ++i) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        combo->addItems(comboEntries[i]);
        QLabel* label = newLabel(QStringLiteral("Label1_%1").arg(i), comboLabels[i]);
        label->setBuddy(combo);
        grid->addWidget(label, row, 0);
        grid->addWidget(combo, row++, 1);
        combos_[i] = combo;
    }

    addLine(grid, row++, newLabel(QStringLiteral("Label1_2"), text_id::kInfoSerial), 1, 16);
    addLine(grid, row++, newLabel(QStringLiteral("Label1_3"), text_id::kInfoMadeOn), 2, 16);
    addLine(grid, row++, newLabel(QStringLiteral("Label1_4"), text_id::kInfoRepairedOn), 3, 16);
    QLineEdit* version = addLine(grid, row++, newLabel(QStringLiteral("Label1_6"), text_id::kInfoSoftware), 5, 16);
    // The version box is drawn on the window's background colour, unlike the other boxes, though
    // it stays editable.
    QPalette plain = version->palette();
    plain.setColor(QPalette::Base, palette().color(QPalette::Window));
    version->setPalette(plain);

    // The repair reason spans two rows: its label, and the note below it.
    repairReason_ = new QPlainTextEdit(this);
    repairReason_->setObjectName(QStringLiteral("Text1_4"));
    repairReason_->setTabChangesFocus(true);
    // The height fits four text lines plus 10 pixels.
    repairReason_->setFixedHeight(repairReason_->fontMetrics().lineSpacing() * 4 + 10);
    // Every change, typed or pasted, goes through keepRepairReasonShort.
    connect(repairReason_, &QPlainTextEdit::textChanged, this, [this] { keepRepairReasonShort(); });
    QLabel* reasonLabel = newLabel(QStringLiteral("Label1_5"), text_id::kInfoRepairReason);
    reasonLabel->setAlignment(Qt::AlignRight | Qt::AlignTop);
    reasonLabel->setBuddy(repairReason_);
    QLabel* note = newLabel(QStringLiteral("Label1_7"), text_id::kInfoRepairNote);
    note->setAlignment(Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(reasonLabel, row, 0);
    grid->addWidget(note, row + 1, 0);
    // The box spans two rows in column 1, beside both the label and the note.
    grid->addWidget(repairReason_, row, 1, 2, 1);
    row += 2;

    auto* frame = new QGroupBox(LanguageText(texts_, text_id::kInfoDealerFrame), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* dealer = new QGridLayout(frame);
    dealer->setHorizontalSpacing(kLabelGap);
    const int dealerLabels[] = {text_id::kInfoDealerCode, text_id::kInfoStockInDate, text_id::kInfoSaleDate,
                                text_id::kInfoHandledBy};
    for (int i = 0; i < 4; ++i) {
        // The dealer lines get labels Label1_10 to Label1_13 and lines_ indexes 8 to 11.
        addLine(dealer, i, newLabel(QStringLiteral("Label1_%1").arg(10 + i), dealerLabels[i]), 8 + i, 16);
    }
    outer->addWidget(frame);

    const HelpCloseButtons buttons = addHelpCloseRow(this, outer);
    // Only Close is shown.
    buttons.help->hide();
}

void FrmRadioInfo::showInCodePage(TextCodePage codePage) {
    codePage_ = codePage;
    ShowByData();
}

// The radio's texts stay bytes in the record; they are read in the code page
// only here. A fixed text loses its trailing blanks and everything from its first NUL.
void FrmRadioInfo::ShowByData() {
    const auto radioText = [this](const std::string& bytes) {
        return QString::fromStdString(textToUtf8(bytes, codePage_));
    };
    // fixedText decodes a fixed field's raw bytes, whereas radioText decodes a whole byte string.
    const auto fixedText = [this](const auto& field) {
        return QString::fromStdString(fixedTextToUtf8(field.raw(), codePage_));
    };
    SelectComboByText(combos_[0], qs(ModelDisplayName(record_.modelText)));
    const QString band = qs(BandText(record_.bandCode));
    // An empty band text clears the selection; a band the list lacks also gives -1 from findText.
    combos_[1]->setCurrentIndex(band.isEmpty() ? -1 : combos_[1]->findText(band));
    lines_[0]->setText(radioText(record_.salesAreaCode));
    lines_[1]->setText(fixedText(record_.serialNumber));
    lines_[2]->setText(fixedText(record_.manufactureDate));
    lines_[3]->setText(fixedText(record_.repairDate));
    repairReason_->setPlainText(fixedText(record_.repairReason));
    // The software version goes through qs, not through the code page.
    lines_[5]->setText(qs(record_.softwareVersion));
    lines_[6]->setText(fixedText(record_.batchNumber));
    lines_[7]->setText(fixedText(record_.customerCode));
    lines_[8]->setText(fixedText(record_.dealerCode));
    lines_[9]->setText(fixedText(record_.stockInDate));
    lines_[10]->setText(fixedText(record_.saleDate));
    lines_[11]->setText(fixedText(record_.handledBy));
}

// The repair reason box takes at most 96 characters, as the radio holds:
// what was typed or pasted beyond them, just in front of the cursor, goes.
void FrmRadioInfo::keepRepairReasonShort() {
    // Example: with a limit of 96 and 4 characters pasted at position 46, the text is 100 long and
    // the cursor sits at 50; excess is 4, so positions 46–50, the pasted characters, go.
    const int excess = static_cast<int>(repairReason_->toPlainText().size()) - kRepairReasonLength;
    if (excess <= 0) return;
    QTextCursor cursor = repairReason_->textCursor();
    // When the cursor is closer to the start than the excess, everything past the limit goes
    // instead.
    if (cursor.position() >= excess) {
        cursor.movePosition(QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor, excess);
    } else {
        cursor.setPosition(kRepairReasonLength);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    }
    // The removal fires textChanged again; the excess is then 0, so that call returns at once.
    cursor.removeSelectedText();
    // Puts the cursor back at the point where the cut ended.
    repairReason_->setTextCursor(cursor);
}

}  // namespace tovel
