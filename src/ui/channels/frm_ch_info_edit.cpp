#include "channels/frm_ch_info_edit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

#include "channels/channel_list.h"
#include "channels/channel_rules.h"
#include "channels/frm_comm_ch_info.h"
#include "channels/key_filters.h"
#include "freq/frequency.h"
#include "freq/tones.h"
#include "window_helpers.h"

namespace tovel {
namespace {

constexpr int kNoTone = 15030;  // also "none" in the other pickers

// Field id of check box Check1(i) and of picker Combo2(i).
int CheckFieldId(int index) { return index == 0 ? 7 : index + 30; }
int PickerFieldId(int index) {
    if (index == 0) return 4;
    if (index == 1) return 5;
    if (index == 6) return 11;
    return index + 12;
}

// The field a check box shows; null for the boxes that store nothing.
int16_t ChannelRecord::*CheckField(int index) {
    switch (index) {
        case 0: return &ChannelRecord::scanSkip;
        case 9: return &ChannelRecord::nbAnl;
        case 12: return &ChannelRecord::amFmLock;
        case 17: return &ChannelRecord::amPower4wAllowed;
        case 18: return &ChannelRecord::amPower15wAllowed;
        case 19: return &ChannelRecord::fmPower4wAllowed;
        case 20: return &ChannelRecord::fmPower15wAllowed;
        case 21: return &ChannelRecord::fmPower55wAllowed;
        case 22: return &ChannelRecord::repeaterEnable;
        case 23: return &ChannelRecord::rogerBeepLock;
        default: return nullptr;
    }
}

constexpr int kVfoChannel = 521;

}  // namespace

FrmCHInfoEdit::FrmCHInfoEdit(ChannelEditing& editing, QWidget* parent) : QWidget(parent), editing_(editing) {
    setObjectName(QStringLiteral("FrmCHInfoEdit"));
    setAttribute(Qt::WA_DeleteOnClose);
    try {
        buildControls();
        help_->hide();
        WandToSave = true;
        ChangShowByLanguage();
        placeFactoryRows();
        editing_.editor = this;
        auto& views = editing_.store.views();
        views.setGridEditData = [this](bool isGridChange) { SetGridEditData(isGridChange); };
        views.showRB = [this] { ShowRB(); };
        SetGridEditData(true);
    } catch (const std::exception&) {
        reportFailure("FrmCHInfoEdit_Form_Load");
    }
}

FrmCHInfoEdit::~FrmCHInfoEdit() {
    Unload();
    // The controls go after this object: nothing they signal while they go may reach it.
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
}

void FrmCHInfoEdit::closeEvent(QCloseEvent* event) {
    if (editing_.editor == this) storeFrequency(true);  // a typed value is not lost by closing
    QWidget::closeEvent(event);
    if (event->isAccepted()) Unload();
}

void FrmCHInfoEdit::Unload() {
    // A window closed while a new one opens (New, Open) must not cut the new one off.
    if (editing_.editor != this) return;
    editing_.editor = nullptr;
    auto& views = editing_.store.views();
    views.setGridEditData = nullptr;
    views.showRB = nullptr;
}

QCheckBox* FrmCHInfoEdit::addCheck(int index, const QString& caption) {
    auto* box = new QCheckBox(caption, frame_);
    box->setObjectName(QStringLiteral("Check1_%1").arg(index));
    checks_[index] = box;
    connect(box, &QCheckBox::clicked, this, [this, index](bool checked) { onCheckClicked(index, checked); });
    InstallKeyRule(box, [](QKeyEvent* key) { return IsEnterKey(key); });
    return box;
}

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
    EnterMovesFocus(picker);
    return picker;
}

void FrmCHInfoEdit::buildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* top = new QHBoxLayout;
    auto* groupLabel = new QLabel(this);
    groupLabel->setObjectName(QStringLiteral("Label4"));
    group_ = new QComboBox(this);
    group_->setObjectName(QStringLiteral("Combo4"));
    group_->setMaxVisibleItems(15);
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
    FilterTypedChars(rx_, [](char32_t c) -> char32_t { return FrequencyCharAccepted(c, false) ? c : 0; });
    InstallKeyRule(rx_, [this](QKeyEvent* key) {
        if (!IsEnterKey(key)) return false;
        storeFrequency(false);
        focusNextChild();
        return true;
    });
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
    for (int i : {19, 20, 21}) addCheck(i, QString());

    // Each row: a label and its control on the left, check boxes or a second
    // picker on the right.
    auto row = [&](int r, QWidget* label, QWidget* control, std::initializer_list<QWidget*> right) {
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
    row(6, nullptr, check(24), {check(15)});
    row(7, label(11), picker(11), {check(23)});
    row(8, label(14), picker(14), {check(17), check(18)});
    row(9, label(15), picker(15), {check(19), check(20), check(21)});
    factoryRows_ = {checks_.at(24), checks_.at(15), pickerLabels_.at(11), pickers_.at(11), checks_.at(23),
                    pickerLabels_.at(14), pickers_.at(14), checks_.at(17), checks_.at(18), pickerLabels_.at(15),
                    pickers_.at(15), checks_.at(19), checks_.at(20), checks_.at(21)};
    repeaterRow_ = {checks_.at(22), pickerLabels_.at(17), pickers_.at(17)};
    for (QWidget* w : repeaterRow_) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);  // the window keeps its size from group to group
        w->setSizePolicy(policy);
    }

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

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    help_ = new QPushButton(QStringLiteral("Help"), this);
    help_->setObjectName(QStringLiteral("CommandHelp"));
    close_ = new QPushButton(QStringLiteral("Close"), this);
    close_->setObjectName(QStringLiteral("CommandClose"));
    buttons->addWidget(help_);
    buttons->addWidget(close_);
    outer->addLayout(buttons);

    connect(close_, &QPushButton::clicked, this, [this] { CloseChildWindow(this); });
    connect(group_, &QComboBox::activated, this, [this] { SetGridEditData(false); });
    connect(position_, &QComboBox::activated, this, [this] { SetGridEditData(false); });
    EnterMovesFocus(group_);
    EnterMovesFocus(position_);
}

void FrmCHInfoEdit::ChangShowByLanguage() {
    setWindowTitle(editing_.text(15000));
    findChild<QLabel*>(QStringLiteral("Label4"))->setText(editing_.text(15029));
    findChild<QLabel*>(QStringLiteral("Label1"))->setText(editing_.text(15001));
    findChild<QLabel*>(QStringLiteral("Label2_0"))->setText(editing_.text(15002));
    const std::map<int, int> checkTexts = {{0, 15014},  {9, 15302},  {12, 15400}, {17, 15502},
                                           {18, 15503}, {19, 15504}, {20, 15505}, {21, 15508}, {22, 15509}};
    for (const auto& [i, id] : checkTexts) checks_.at(i)->setText(editing_.text(id));
    const std::map<int, int> labelTexts = {{0, 15005},  {1, 15006},  {18, 15023}, {6, 15011},
                                           {13, 15202}, {11, 15200}, {14, 15203}, {15, 15204}};
    for (const auto& [i, id] : labelTexts) pickerLabels_.at(i)->setText(editing_.text(id));
    pickerLabels_.at(17)->setText(QStringLiteral("Rep"));

    const std::string noTone = Std(editing_.text(kNoTone));
    for (int i : {0, 1}) {
        pickers_.at(i)->clear();
        for (const std::string& tone : ToneListTexts(noTone)) pickers_.at(i)->addItem(Qs(tone));
    }
    auto fill = [this](QComboBox* combo, std::initializer_list<QString> entries) {
        combo->clear();
        for (const QString& entry : entries) combo->addItem(entry);
    };
    fill(pickers_.at(18), {editing_.text(15052), editing_.text(15053)});
    fill(pickers_.at(13), {editing_.text(15500), editing_.text(15501)});
    fill(pickers_.at(17), {editing_.text(kNoTone), QStringLiteral("+100K"), QStringLiteral("-100K")});
    fill(busyList_, {editing_.text(15030), editing_.text(15031), editing_.text(15032), editing_.text(15033)});
    fill(beepList_, {editing_.text(kNoTone)});
    for (int entry = 1; entry <= kRogerBeepPatterns; ++entry) beepList_->addItem(QString::number(entry));
    fill(amList_, {editing_.text(15502), editing_.text(15503)});
    fill(fmList_, {editing_.text(15504), editing_.text(15505), editing_.text(15508)});
    SetCloseHelpCaptions(this, editing_.texts);
}

void FrmCHInfoEdit::placeFactoryRows() {
    for (QWidget* w : factoryRows_) w->setVisible(editing_.settings.factoryMode);
}

int FrmCHInfoEdit::selectedGroup() const { return std::max(0, group_->currentIndex()); }
int FrmCHInfoEdit::selectedPosition() const { return position_->currentIndex() + 1; }

ChannelRecord* FrmCHInfoEdit::selectedChannel() {
    Document& doc = editing_.session.working;
    const auto slot = FindChannel(doc, GroupBase(selectedGroup()) + selectedPosition());
    return slot ? &doc.slots[*slot] : nullptr;
}

void FrmCHInfoEdit::ChangShowCHs(int group) {
    position_->clear();
    for (int k = 1; k <= GroupSize(group); ++k) position_->addItem(QString::number(k));
}

void FrmCHInfoEdit::SetGridEditData(bool isGridChange) {
    try {
        WandToSave = false;
        if (isGridChange) {
            group_->setCurrentIndex(editing_.editGroup);
            ChangShowCHs(editing_.editGroup);
            SelectComboByText(position_, QString::number(editing_.currentRow));
        } else {
            if (selectedGroup() != editing_.editGroup) {
                editing_.editGroup = selectedGroup();
                if (editing_.grid) editing_.grid->ChangeGroup();
                ChangShowCHs(editing_.editGroup);
            }
            if (position_->currentIndex() < 0) position_->setCurrentIndex(0);
            editing_.currentRow = selectedPosition();
            if (editing_.grid) editing_.grid->FollowEditRow();
        }
        const bool fixedPlan = FixedPlanGroup(selectedGroup());
        for (QWidget* w : repeaterRow_) w->setVisible(!fixedPlan);
        if (selectedChannel()) showChannel();
        else showNoChannel();
        WandToSave = true;
    } catch (const std::exception&) {
        WandToSave = true;
        reportFailure("FrmCHInfoEdit_SetGridEditData");
    }
}

// A position without a channel takes only a receive frequency.
void FrmCHInfoEdit::showNoChannel() {
    rx_->setText(QString());
    rx_->setEnabled(true);
    for (auto& [i, picker] : pickers_) {
        picker->setCurrentIndex(-1);
        picker->setEnabled(false);
    }
    for (auto& [i, box] : checks_) {
        box->setChecked(false);
        box->setEnabled(false);
    }
}

void FrmCHInfoEdit::showChannel() {
    ChannelRecord& ch = *selectedChannel();
    const QString rx = Qs(StoreToFreText(ch.rxFrequency.trimmed(), editing_.session.band, editing_.messages));
    rx_->setText(rx);
    rx_->setEnabled(!(ch.channelNumber <= kLastFixedPlanChannel && !rx.isEmpty()));
    for (auto& [i, picker] : pickers_) picker->setEnabled(true);
    for (auto& [i, box] : checks_) {
        box->setEnabled(true);
        const auto member = CheckField(i);
        SetCheckFromValue(box, member ? ch.*member : 0);
    }
    if (ch.channelNumber == kVfoChannel) {
        checks_.at(0)->setChecked(true);
        checks_.at(0)->setEnabled(false);
    }
    SelectComboByIndex(pickers_.at(0), ch.rxTone);
    SelectComboByIndex(pickers_.at(1), ch.txTone);
    SelectComboByIndex(pickers_.at(18), ch.tsqMode);
    SelectComboByIndex(pickers_.at(13), ch.modulation);
    pickers_.at(13)->setEnabled(ch.amFmLock == 0);
    SelectComboByIndex(pickers_.at(17), ch.repeaterOffset);
    pickers_.at(17)->setEnabled(ch.repeaterEnable != 0);

    const EditorChoices choices = ApplyEditorRules(ch);
    fillLevelPicker(pickers_.at(6), busyList_, choices.busyLockout, ch.busyLockout);
    fillLevelPicker(pickers_.at(14), amList_, choices.amPower, ch.amPowerLevel);
    fillLevelPicker(pickers_.at(15), fmList_, choices.fmPower, ch.fmPowerLevel);
    ShowRB();
}

// A picker offering part of a hidden full list: each entry carries its
// position in the full list, which is what gets stored.
void FrmCHInfoEdit::fillLevelPicker(QComboBox* picker, QComboBox* fullList, const std::vector<int>& offered,
                                    int stored) {
    picker->clear();
    for (int level : offered) picker->addItem(fullList->itemText(level), level);
    fullList->setCurrentIndex(stored >= 0 && stored < fullList->count() ? stored : -1);
    picker->setCurrentIndex(picker->findData(stored));
}

void FrmCHInfoEdit::ShowRB() {
    QComboBox* picker = pickers_.at(11);
    ChannelRecord* ch = selectedChannel();
    if (!picker->isEnabled() || !ch) return;
    SelectComboByIndex(beepList_, ch->rogerBeepEntry);
    const bool wand = WandToSave;
    WandToSave = false;
    picker->clear();
    for (int entry : RogerBeepChoices(editing_.record())) picker->addItem(beepList_->itemText(entry), entry);
    SelectComboByText(picker, beepList_->currentText());
    WandToSave = wand;
}

void FrmCHInfoEdit::onCheckClicked(int index, bool checked) {
    if (!WandToSave) return;
    try {
        editing_.store.SetChannelValue(selectedGroup(), selectedPosition(), CheckFieldId(index), checked ? "1" : "0");
    } catch (const std::exception&) {
        reportFailure("FrmCHInfoEdit_Check1_Click");
    }
}

void FrmCHInfoEdit::onPickerActivated(int index) {
    QComboBox* picker = pickers_.at(index);
    if (!WandToSave || picker->currentIndex() < 0 || picker->currentText().trimmed().isEmpty()) return;
    int value = picker->currentIndex();
    QComboBox* fullList = index == 6 ? busyList_ : index == 11 ? beepList_ : index == 14 ? amList_
                                                                           : index == 15 ? fmList_ : nullptr;
    if (fullList) {
        value = picker->currentData().toInt();
        fullList->setCurrentIndex(value);
    }
    try {
        editing_.store.SetChannelValue(selectedGroup(), selectedPosition(), PickerFieldId(index), std::to_string(value));
    } catch (const std::exception&) {
        reportFailure("FrmCHInfoEdit_Combo2_Click");
    }
}

void FrmCHInfoEdit::storeFrequency(bool onlyWhenTyped) {
    if (storing_ || (onlyWhenTyped && !rx_->isModified())) return;
    storing_ = true;
    rx_->setModified(false);
    try {
        editing_.store.SetChannelValue(selectedGroup(), selectedPosition(), grid_column::kRx,
                                       Std(FormatTypedFrequency(rx_->text())));
        SetGridEditData(false);
    } catch (const std::exception&) {
        reportFailure("FrmCHInfoEdit_Text1_LostFocus");
    }
    storing_ = false;
}

void FrmCHInfoEdit::mousePressEvent(QMouseEvent* event) {
    // A click on the window's background while the frequency field has the
    // focus acts as Enter there.
    if (rx_->hasFocus()) {
        storeFrequency(false);
        focusNextChild();
    }
    QWidget::mousePressEvent(event);
}

void FrmCHInfoEdit::commitPendingEdit() { storeFrequency(true); }

void FrmCHInfoEdit::reportFailure(const char* procedure) {
    editing_.messages.showLiteral(procedure, Buttons::Ok, Icon::Critical);
}

}  // namespace tovel
