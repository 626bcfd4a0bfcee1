// The controls of the channel editor, laid out in the order Tab walks, and
// their texts.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/text_ids.h"
#include "document/channel_table.h"
#include "channels/channel_rules.h"
#include "channels/frm_ch_info_edit.h"
#include "channels/key_filters.h"
#include "freq/tones.h"
#include "window_helpers.h"

namespace tovel {

// The box sits in the frame and is keyed by its index, and a click stores through onCheckClicked.
// The key rule returns true for Enter, which takes that key before the box sees it.
QCheckBox* FrmCHInfoEdit::addCheck(int index, const QString& caption) {
    auto* box = new QCheckBox(caption, frame_);
    box->setObjectName(QStringLiteral("Check1_%1").arg(index));
    checks_[index] = box;
    connect(box, &QCheckBox::clicked, this, [this, index](bool checked) { onCheckClicked(index, checked); });
    installKeyRule(box, [](QKeyEvent* key) { return isEnterKey(key); });
    return box;
}

// The picker and its right-aligned label are both keyed by the same index. Only activated, which
// follows a user's choice, stores anything, so filling the picker from code writes nothing.
QComboBox* FrmCHInfoEdit::addPicker(int index) {
    auto* picker = new QComboBox(frame_);
    picker->setObjectName(QStringLiteral("Combo2_%1").arg(index));
    picker->setMaxVisibleItems(20);
    auto* label = new QLabel(frame_);
    label->setObjectName(QStringLiteral("Label3_%1").arg(index));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pickers_[index] = picker;
    pickerLabels_[index] = label;
    connect(picker, &QComboBox::activated, this, [this, index] { onPickerActivated(index); });
    enterMovesFocus(picker);
    return picker;
}

void FrmCHInfoEdit::buildControls() {
    auto* outer = new QVBoxLayout(this);
    // The window takes its layout's size and cannot be resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* top = new QHBoxLayout;
    auto* groupLabel = new QLabel(this);
    groupLabel->setObjectName(QStringLiteral("Label4"));
    group_ = new QComboBox(this);
    group_->setObjectName(QStringLiteral("Combo4"));
    group_->setMaxVisibleItems(15);
    // An entry's index is its group number, which selectedGroup() relies on.
    for (int g = 0; g < kGroupCount; ++g) group_->addItem(QString::number(g));
    auto* positionLabel = new QLabel(this);
    positionLabel->setObjectName(QStringLiteral("Label1"));
    position_ = new QComboBox(this);
    position_->setObjectName(QStringLiteral("Combo1"));
    position_->setMaxVisibleItems(20);
    top->addWidget(groupLabel);
    top->addWidget(group_);
    top->addSpacing(12);
    top->addWidget(positionLabel);
    top->addWidget(position_);
    top->addStretch(1);
    outer->addLayout(top);

    frame_ = new QGroupBox(this);
    frame_->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame_);
    outer->addWidget(frame_);

    auto* rxLabel = new QLabel(frame_);
    rxLabel->setObjectName(QStringLiteral("Label2_0"));
    rxLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    rx_ = new QLineEdit(frame_);
    rx_->setObjectName(QStringLiteral("Text1"));
    rx_->setMaxLength(10);
    // The receive field never takes a sign; the grid's transmit column may.
    filterTypedChars(rx_, [](char32_t c) -> char32_t { return frequencyFieldChar(c, false); });
    // Escape drops the typed text. Enter stores even an unmodified value. Both move the focus on
    // and take the key.
    installKeyRule(rx_, [this](QKeyEvent* key) {
        if (isEscapeKey(key)) {
            restoreFrequency();  // the edit is dropped and the field left
            focusNextChild();
            return true;
        }
        if (!isEnterKey(key)) return false;
        storeFrequency(false);
        focusNextChild();
        return true;
    });
    // Leaving the field stores only typed text.
    connect(rx_, &QLineEdit::editingFinished, this, [this] { storeFrequency(true); });

    // Created in the order of the frame, which is the order Tab and Enter walk.
    addCheck(0, QString());
    addPicker(0);
    addCheck(9, QString());
    addPicker(1);
    addPicker(18);
    addPicker(6);
    addPicker(13);
    addCheck(12, QString());
    addPicker(17);
    addCheck(22, QString());
    addCheck(24, QStringLiteral("ECHO Lock"));
    addCheck(15, QStringLiteral("ECHO"));
    addPicker(11);
    addCheck(23, QStringLiteral("RB Lock"));
    addPicker(14);
    addCheck(17, QString());
    addCheck(18, QString());
    addPicker(15);
    // The indices are field-id keys, not positions, so they jump; only the creation order follows
    // the frame.
    for (int i : {19, 20, 21}) addCheck(i, QString());

    // Each row: a label and its control on the left, check boxes or a second
    // picker on the right.
    auto row = [&](int r, QWidget* label, QWidget* control, std::initializer_list<QWidget*> right) {
        // Column 0 holds the label, column 1 the control, and column 2 a row of further widgets
        // with a stretch after them, which keeps them at the left.
        if (label) grid->addWidget(label, r, 0);
        grid->addWidget(control, r, 1);
        auto* side = new QHBoxLayout;
        for (QWidget* w : right) side->addWidget(w);
        side->addStretch(1);
        grid->addLayout(side, r, 2);
    };
    auto picker = [this](int i) { return pickers_.at(i); };
    auto label = [this](int i) { return pickerLabels_.at(i); };
    auto check = [this](int i) { return checks_.at(i); };
    row(0, rxLabel, rx_, {check(0)});
    row(1, label(0), picker(0), {check(9)});
    row(2, label(1), picker(1), {label(18), picker(18)});
    row(3, label(6), picker(6), {});
    row(4, label(13), picker(13), {check(12)});
    row(5, label(17), picker(17), {check(22)});
    // The echo-lock box takes the control column of a row that has no label.
    row(6, nullptr, check(24), {check(15)});
    row(7, label(11), picker(11), {check(23)});
    row(8, label(14), picker(14), {check(17), check(18)});
    row(9, label(15), picker(15), {check(19), check(20), check(21)});
    // These widgets appear only in factory mode; placeFactoryRows sets them once, when the window
    // opens.
    factoryRows_ = {checks_.at(24), checks_.at(15), pickerLabels_.at(11), pickers_.at(11), checks_.at(23),
                    pickerLabels_.at(14), pickers_.at(14), checks_.at(17), checks_.at(18), pickerLabels_.at(15),
                    pickers_.at(15), checks_.at(19), checks_.at(20), checks_.at(21)};
    // SetGridEditData hides this row in fixed-plan groups.
    repeaterRow_ = {checks_.at(22), pickerLabels_.at(17), pickers_.at(17)};
    for (QWidget* w : repeaterRow_) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);  // the window keeps its size from group to group
        w->setSizePolicy(policy);
    }

    // The full lists are never shown. Their entry positions are the stored values, and the level
    // pickers copy their entry texts from them.
    auto hiddenList = [this](const char* name) {
        auto* list = new QComboBox(this);
        list->setObjectName(QString::fromLatin1(name));
        list->hide();
        return list;
    };
    busyList_ = hiddenList("Combo3");
    beepList_ = hiddenList("Combo5");
    amList_ = hiddenList("Combo6");
    fmList_ = hiddenList("Combo7");

    const HelpCloseButtons buttons = addHelpCloseRow(this, outer);
    help_ = buttons.help;
    close_ = buttons.close;
    // Choices made here make this window's pickers the edit state and may switch the grid's group.
    connect(group_, &QComboBox::activated, this, [this] { SetGridEditData(false); });
    connect(position_, &QComboBox::activated, this, [this] { SetGridEditData(false); });
    enterMovesFocus(group_);
    enterMovesFocus(position_);
}

// Refilling a picker drops its selection, so this runs before any channel is shown; the
// constructor calls it before SetGridEditData.
void FrmCHInfoEdit::ChangShowByLanguage() {
    setWindowTitle(editing_.text(text_id::kEditorCaption));
    findChild<QLabel*>(QStringLiteral("Label4"))->setText(editing_.text(text_id::kEditorGroup));
    findChild<QLabel*>(QStringLiteral("Label1"))->setText(editing_.text(text_id::kEditorChannel));
    findChild<QLabel*>(QStringLiteral("Label2_0"))->setText(editing_.text(text_id::kEditorRx));
    const std::map<int, int> checkTexts = {
        {0, text_id::kEditorSkipScan}, {9, text_id::kNbAnl},       {12, text_id::kAmFmLock},
        {17, text_id::kAmPower4W},     {18, text_id::kAmPower15W}, {19, text_id::kFmPower4W},
        {20, text_id::kFmPower15W},    {21, text_id::kFmPower55W}, {22, text_id::kRepeaterEnable}};
    for (const auto& [i, id] : checkTexts) checks_.at(i)->setText(editing_.text(id));
    const std::map<int, int> labelTexts = {
        {0, text_id::kDecodeTone},  {1, text_id::kEncodeTone}, {18, text_id::kTsq},     {6, text_id::kBusyLockout},
        {13, text_id::kModulation}, {11, text_id::kRogerBeep}, {14, text_id::kAmPower}, {15, text_id::kFmPower}};
    for (const auto& [i, id] : labelTexts) pickerLabels_.at(i)->setText(editing_.text(id));
    pickerLabels_.at(17)->setText(editing_.text(text_id::kEditorRepeater));

    const std::string noTone = toStd(editing_.text(text_id::kEditorOff));
    // Both tone pickers get the same list, built with the Off text.
    for (int i : {0, 1}) {
        pickers_.at(i)->clear();
        for (const std::string& tone : toneListTexts(noTone)) pickers_.at(i)->addItem(qs(tone));
    }
    auto fill = [this](QComboBox* combo, std::initializer_list<QString> entries) {
        combo->clear();
        for (const QString& entry : entries) combo->addItem(entry);
    };
    fill(pickers_.at(18), {editing_.text(text_id::kTsqOff), editing_.text(text_id::kTsqOn)});
    fill(pickers_.at(13), {editing_.text(text_id::kModulationAm), editing_.text(text_id::kModulationFm)});
    // The repeater picker stores 0 for off, 1 for +100K and 2 for -100K.
    fill(pickers_.at(17), {editing_.text(text_id::kEditorOff), QStringLiteral("+100K"), QStringLiteral("-100K")});
    fill(busyList_, {editing_.text(text_id::kEditorOff), editing_.text(text_id::kBusyCarrier),
                     editing_.text(text_id::kBusyTone), editing_.text(text_id::kBusyToneFull)});
    fill(beepList_, {editing_.text(text_id::kEditorOff)});
    // After the off entry at index 0, entry n is pattern n, so an index and a pattern number
    // match.
    for (int entry = 1; entry <= kRogerBeepPatterns; ++entry) beepList_->addItem(QString::number(entry));
    fill(amList_, {editing_.text(text_id::kAmPower4W), editing_.text(text_id::kAmPower15W)});
    fill(fmList_, {editing_.text(text_id::kFmPower4W), editing_.text(text_id::kFmPower15W),
                   editing_.text(text_id::kFmPower55W)});
    SetCloseHelpCaptions(this, editing_.texts);
}

void FrmCHInfoEdit::placeFactoryRows() {
    // The setting is read once per opening; changing it later does not move an open window's rows.
    for (QWidget* w : factoryRows_) w->setVisible(editing_.settings.factoryMode);
}

}  // namespace tovel
