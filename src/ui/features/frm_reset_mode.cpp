/*
 * Lets the user pick the group and channel the radio takes after a reset in E mode. ReShowInit
 * first brings the record in line through tovel::ReShowInit. It then fills the group list, with
 * each group's number stored as the entry's data, and rebuilds the channel list for the chosen
 * group. A user's choice is written inside session.recordChange. A new group also rebuilds the
 * channel list so that it matches that group's size.
 */
#include "features/frm_reset_mode.h"
#include "base/text_ids.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "channels/channel_editing.h"
#include "document/channel_plan.h"
#include "features/reset_mode.h"
#include "window_helpers.h"

namespace tovel {
namespace {

constexpr int kLabelGapTwips = 100;  // between a label and its drop-down
// These numbers name the two combos and tell Combo1_Click which one was chosen.
constexpr int kGroupCombo = 23;
constexpr int kChannelCombo = 24;

}  // namespace

FrmResetMode::FrmResetMode(FeatureEditing& editing, QWidget* parent) : QWidget(parent), editing_(editing) {
    setObjectName(QStringLiteral("FrmResetMode"));
    setAttribute(Qt::WA_DeleteOnClose);
    guarded(editing_.messages, "FrmResetMode_Form_Load", [this] {
        buildControls();
        help_->hide();
        ChangShowByLanguage();
        ReShowInit();
    });
}

void FrmResetMode::buildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setSizeConstraint(QLayout::SetFixedSize);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(twipsToPixels(kLabelGapTwips));
    auto combo = [this](int n) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("Combo1_%1").arg(n));
        c->setMaxVisibleItems(20);
        c->setMinimumContentsLength(8);
        connect(c, &QComboBox::activated, this, [this, n] { Combo1_Click(n); });
        enterMovesFocus(c);
        return c;
    };
    auto label = [this](int n) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label1_%1").arg(n));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    groupLabel_ = label(kGroupCombo);
    group_ = combo(kGroupCombo);
    channelLabel_ = label(kChannelCombo);
    channel_ = combo(kChannelCombo);
    grid->addWidget(groupLabel_, 0, 0);
    grid->addWidget(group_, 0, 1);
    grid->addWidget(channelLabel_, 1, 0);
    grid->addWidget(channel_, 1, 1);
    outer->addLayout(grid);

    const HelpCloseButtons row = addHelpCloseRow(this, outer);
    help_ = row.help;
    close_ = row.close;
}

void FrmResetMode::ChangShowByLanguage() {
    setWindowTitle(editing_.text(text_id::kResetModeCaption));
    groupLabel_->setText(editing_.text(text_id::kResetEGroup));
    channelLabel_->setText(editing_.text(text_id::kResetEChannel));
    SetCloseHelpCaptions(this, editing_.texts);
}

// The whole refresh is guarded on its own because the channel grid can call it from outside this
// window's events.
void FrmResetMode::ReShowInit() {
    guarded(editing_.messages, "FrmResetMode_ReShowInit", [this] {
        DocumentRecord& record = editing_.record();
        tovel::ReShowInit(record);
        // Each entry carries its group number: groups of the same name stay apart.
        group_->clear();
        for (int g : resetModeGroups(record, ResetMode::E)) group_->addItem(qs(resetGroupLabel(record, g)), g);
        // A stored group that is not in the list gives findData −1 and leaves the group box empty.
        group_->setCurrentIndex(group_->findData(resetGroup(record, ResetMode::E)));
        showChannels();
    });
}

void FrmResetMode::showChannels() {
    const DocumentRecord& record = editing_.record();
    channel_->clear();
    // The channels run 1 to the group's size; for a group of 8 the entries are "1" to "8". The
    // stored channel is then selected by its text.
    for (int k = 1; k <= GroupSize(resetGroup(record, ResetMode::E)); ++k) channel_->addItem(QString::number(k));
    SelectComboByText(channel_, QString::number(resetChannel(record, ResetMode::E)));
}

// There is no loading flag because QComboBox::activated fires only on a user's choice. The check
// on currentIndex skips a choice made while a list is empty.
void FrmResetMode::Combo1_Click(int n) {
    guarded(editing_.messages, "FrmResetMode_Combo1_Click", [&] {
        DocumentRecord& record = editing_.record();
        if (n == kGroupCombo && group_->currentIndex() >= 0) {
            editing_.session.recordChange(
                {}, [&] { chooseResetGroup(record, ResetMode::E, group_->currentData().toInt()); });
            // The channel list is rebuilt after the group is stored, so it reads the new group's
            // size.
            showChannels();
        } else if (n == kChannelCombo && channel_->currentIndex() >= 0) {
            editing_.session.recordChange({}, [&] {
                chooseResetChannel(record, ResetMode::E, static_cast<int>(ComboNumberOr(channel_, 0)));
            });
        }
    });
}

}  // namespace tovel
