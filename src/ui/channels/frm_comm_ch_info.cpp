/*
 * Shows the channels of one group as a grid, one row per position, together with the group's name,
 * validity and emergency settings. Cells are not edited in place: line edits and pickers that
 * belong to the viewport sit over the current cell, and their values are committed through the
 * channel store. The store calls back through reShowGrid for a single channel and reshowByCh,
 * while reShowAllGrid redraws every row from the document. The window registers itself in the
 * shared edit state, which the editor follows as well. refreshing_ marks redraws so that they are
 * not taken for user edits.
 */
#include "channels/frm_comm_ch_info.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>

#include <unordered_map>

#include "base/fixed_texts.h"
#include "base/text.h"
#include "base/text_ids.h"
#include "document/channel_table.h"
#include "channels/channel_fields.h"
#include "channels/channel_rules.h"
#include "channels/frm_ch_info_edit.h"
#include "channels/group_settings.h"
#include "channels/key_filters.h"
#include "freq/frequency.h"
#include "freq/tones.h"
#include "window_helpers.h"

namespace tovel {
namespace {

// Sizes are in twips; a width of 0 hides the column.
struct Column {
    int header;  // language id
    int twips;   // 0 hides the column
};
// Column 2's header is kGridHeaderOffset while transmit shows the signed offset.
constexpr std::array<Column, grid_column::kCount> kColumns = {{
    {text_id::kGridHeaderChannel, 740},
    {text_id::kGridHeaderRx, 1300},
    {text_id::kGridHeaderTx, 0},
    {text_id::kGridHeaderName, 0},
    {text_id::kGridHeaderDecode, 1200},
    {text_id::kGridHeaderEncode, 1200},
    {text_id::kGridHeaderPower, 0},
    {text_id::kGridHeaderScan, 0},
    {text_id::kGridHeaderSignalling, 0},
    {text_id::kGridHeaderSpacing, 0},
    {text_id::kGridHeaderEdit, 1400},
}};
// The grid's fixed width, 6200 twips, which is 413 px.
constexpr int kGridTwips = 6200;
// The header height, 500 twips, which is 33 px.
constexpr int kHeaderTwips = 500;
const QColor kHeaderColour(0, 0, 155);

// Entries of the column pickers Combo2(0)..Combo5(0), columns 6..9.
const std::array<std::vector<int>, 4> kPickerEntries = {
    {{text_id::kGridPowerHigh, text_id::kGridPowerMiddle, text_id::kGridPowerLow},
     {text_id::kGridScanned, text_id::kGridSkipped},
     {text_id::kGridOff, text_id::kGridDtmf},
     {text_id::kGridSpacing25k, text_id::kGridSpacing20k, text_id::kGridSpacing12k5}}};

}  // namespace

FrmCommChInfo::FrmCommChInfo(ChannelEditing& editing, QWidget* parent) : QWidget(parent), editing_(editing) {
    setObjectName(QStringLiteral("frmCommChInfo"));
    setAttribute(Qt::WA_DeleteOnClose);
    guarded(editing_.messages, fixed_text::kGridFormLoad, [this] {
        buildControls();
        help_->hide();
        // The group list is filled and left at -1 with signals blocked, so no group is shown
        // before the views are registered.
        groupPicker_->blockSignals(true);
        for (int g = 0; g < kGroupCount; ++g) groupPicker_->addItem(QString::number(g));
        groupPicker_->setCurrentIndex(-1);
        groupPicker_->blockSignals(false);
        InitShowGrid();
        ChangShowByLanguage();

        auto& views = editing_.store.views();
        registrations_.push_back(editing_.grid.set(this));
        registrations_.push_back(views.reShowGrid.set([this](int n) { reShowGrid(n); }));
        registrations_.push_back(views.reshowByCh.set([this] { ReshowByCh(); }));

        // Each opening starts at row 1 of the receive column.
        editing_.currentRow = 1;
        editing_.currentCol = grid_column::kRx;
        // A stored group outside 0..kGroupCount-1 is clamped to the nearest end.
        const int group = std::clamp<int>(editing_.currentGroup(), 0, kGroupCount - 1);
        // The index was -1 until now, so this always changes it and fires currentIndexChanged,
        // which shows the group.
        groupPicker_->setCurrentIndex(group);  // shows the group
        if (editing_.loadTree) editing_.loadTree();
        // ready_ turns true only after the first group is shown.
        ready_ = true;
    });
}

FrmCommChInfo::~FrmCommChInfo() {
    // The controls go after this object: nothing they signal while they go may reach it.
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
}

void FrmCommChInfo::closeEvent(QCloseEvent* event) {
    // A closed grid still commits what was typed in the open cell editor, but only while it is the
    // registered grid.
    if (editing_.grid.get() == this) SetSaveEditData();  // a typed value is not lost by closing
    QWidget::closeEvent(event);
    // A closed window is no longer the open one, even before it is deleted.
    if (event->isAccepted()) registrations_.clear();
}

void FrmCommChInfo::buildControls() {
    auto* layout = new QGridLayout(this);
    auto label = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto combo = [this](const QString& name) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        return c;
    };
    groupLabel_ = label("Label1");
    groupPicker_ = combo(QStringLiteral("Combo7"));
    groupPicker_->setMaxVisibleItems(15);
    nameLabel_ = label("Label2");
    groupName_ = new QLineEdit(this);
    groupName_->setObjectName(QStringLiteral("Text3"));
    groupName_->setMaxLength(kGroupNameLength);
    groupValid_ = new QCheckBox(this);
    groupValid_->setObjectName(QStringLiteral("Check1"));
    // Four emergency pickers are laid out two by two: 0 and 1 on the left, and the AM/FM pickers 2
    // and 3 on the right.
    for (int i = 0; i < 4; ++i) {
        emergencyLabels_[i] = label(("Label3_" + std::to_string(i)).c_str());
        emergency_[i] = combo(QStringLiteral("Combo8_%1").arg(i));
    }
    openEditor_ = new QPushButton(this);
    openEditor_->setObjectName(QStringLiteral("CommandCHInfoEdit"));
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("CommandClose"));
    close_->setText(QStringLiteral("Close"));
    help_ = new QPushButton(this);
    help_->setObjectName(QStringLiteral("CommandHelp"));
    help_->setText(QStringLiteral("Help"));

    layout->addWidget(groupLabel_, 0, 0);
    layout->addWidget(groupPicker_, 0, 1);
    layout->addWidget(nameLabel_, 0, 2);
    layout->addWidget(groupName_, 0, 3);
    layout->addWidget(groupValid_, 0, 4);
    for (int i = 0; i < 2; ++i) {
        layout->addWidget(emergencyLabels_[i], 1 + i, 0);
        layout->addWidget(emergency_[i], 1 + i, 1);
        layout->addWidget(emergencyLabels_[2 + i], 1 + i, 2);
        layout->addWidget(emergency_[2 + i], 1 + i, 3);
    }
    layout->addWidget(openEditor_, 1, 4);
    layout->addWidget(close_, 2, 4);
    layout->addWidget(help_, 2, 5);
    layout->setColumnStretch(5, 1);

    table_ = new QTableWidget(this);
    table_->setObjectName(QStringLiteral("MSFlexGrid1"));
    layout->addWidget(table_, 3, 0, 1, 6, Qt::AlignLeft);
    layout->setRowStretch(3, 1);

    // The cell editors belong to the table's viewport, so they are placed and scrolled in the same
    // coordinates as the cells.
    text1_ = new QLineEdit(table_->viewport());
    text1_->setObjectName(QStringLiteral("Text1"));
    text2_ = new QLineEdit(table_->viewport());
    text2_->setObjectName(QStringLiteral("Text2"));
    text2_->setMaxLength(5);
    for (int i = 0; i < 5; ++i) {
        pickers_[i] = new QComboBox(table_->viewport());
        pickers_[i]->setObjectName(QStringLiteral("Combo%1_0").arg(i + 1));
        pickers_[i]->setMaxVisibleItems(20);
    }
    // The timer's timeout only stops it, so it stays running for 500 ms after each start.
    scrollTimer_ = new QTimer(this);
    scrollTimer_->setObjectName(QStringLiteral("ScrollTimer"));
    scrollTimer_->setSingleShot(true);
    scrollTimer_->setInterval(500);
    resize(sizeHint());

    // This signal also fires for changes made in code; -1, an empty selection, shows nothing.
    connect(groupPicker_, &QComboBox::currentIndexChanged, this, [this](int g) {
        if (g >= 0) showGroup(g);
    });
    // The name is made unique when the field is left, not while it is typed.
    connect(groupName_, &QLineEdit::editingFinished, this, [this] { commitGroupName(); });
    filterTypedChars(groupName_, [](char32_t c) -> char32_t {
        const auto taken = groupNameChar(c);
        return taken ? static_cast<char32_t>(*taken) : 0;
    });
    enterMovesFocus(groupName_);
    // For Enter the rule returns false after the commit, so the key goes on and enterMovesFocus
    // moves the focus. Escape puts the stored name back and takes the key.
    installKeyRule(groupName_, [this](QKeyEvent* key) {
        if (isEnterKey(key)) commitGroupName();  // then the focus moves on
        if (!isEscapeKey(key)) return false;
        restoreGroupName();
        return true;
    });
    connect(groupValid_, &QCheckBox::clicked, this, [this](bool checked) { onValidClicked(checked); });
    for (int i = 0; i < 4; ++i) {
        connect(emergency_[i], &QComboBox::activated, this, [this, i](int index) { onEmergencyPicked(i, index); });
        // Enter is taken on the emergency pickers, so it neither opens nor changes them.
        installKeyRule(emergency_[i], [](QKeyEvent* key) { return isEnterKey(key); });
    }
    connect(openEditor_, &QPushButton::clicked, this, [this] { onEditorButton(); });
    connect(close_, &QPushButton::clicked, this, [this] { closeChildWindow(this); });
    connect(table_, &QTableWidget::currentCellChanged, this, [this] { enterCell(); });
    connect(table_, &QTableWidget::cellClicked, this, [this] { onCellClicked(); });
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { showRowMenu(at); });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { onSelectionChanged(); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int, int col) { onCellDoubleClicked(col); });
    // userScroll_ is true only until the event loop next runs, so the valueChanged that a
    // scrollbar action causes can be told apart from a scroll made in code.
    connect(table_->verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        userScroll_ = true;
        QTimer::singleShot(0, this, [this] { userScroll_ = false; });
    });
    connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { onScroll(firstVisibleRow()); });
    connect(scrollTimer_, &QTimer::timeout, scrollTimer_, &QTimer::stop);

    connect(text1_, &QLineEdit::editingFinished, this, [this] { commitCell(true); });
    connect(text2_, &QLineEdit::editingFinished, this, [this] { commitCell(true); });
    installKeyRule(table_, [this](QKeyEvent* key) { return onTableKey(key); });
    installKeyRule(text1_, [this](QKeyEvent* key) { return onTextKey(key); });
    installKeyRule(text2_, [this](QKeyEvent* key) { return onTextKey(key); });
    // A sign may be typed only in the transmit column, and only while it shows the signed offset.
    filterTypedChars(text1_, [this](char32_t c) -> char32_t {
        const bool signAllowed = editCol_ == grid_column::kTx && editing_.store.usesOffset();
        return frequencyFieldChar(c, signAllowed);
    });
    filterTypedChars(text2_, [](char32_t c) -> char32_t {
        const auto taken = channelNameChar(c);
        return taken ? static_cast<char32_t>(*taken) : 0;
    });
    for (int i = 0; i < 5; ++i) {
        // Picker 0 starts at the receive-tone column, 4; picker i of 1..4 serves column i + 5, so
        // picker 2 serves column 7.
        const int firstColumn = i == 0 ? grid_column::kRxTone : i + 5;
        connect(pickers_[i], &QComboBox::activated, this, [this, i, firstColumn] {
            // Combo1(0) serves both tone columns.
            if (i == 0 && (editCol_ == grid_column::kRxTone || editCol_ == grid_column::kTxTone)) commitPicker(editCol_);
            else if (i > 0) commitPicker(firstColumn);
        });
        QComboBox* picker = pickers_[i];
        installKeyRule(picker, [this, picker](QKeyEvent* key) { return onPickerKey(picker, key); });
        wheelScrolls(picker, table_->viewport());
    }
    // The editors start hidden and appear only over a cell that is entered.
    hideEditors();
}

QSize FrmCommChInfo::sizeHint() const {
    // The smallest size is 6800 x 6400 twips: (6800 + 7) / 15 = 453 px wide and (6400 + 7) / 15 =
    // 427 px high.
    return QWidget::sizeHint().expandedTo(QSize(twipsToPixels(6800), twipsToPixels(6400)));
}

void FrmCommChInfo::InitShowGrid() {
    guarded(editing_.messages, fixed_text::kGridInitShowGrid, [this] {
        table_->setColumnCount(grid_column::kCount);
        table_->verticalHeader()->hide();
        // Cells change only through the overlay editors, never through the table's own editing.
        table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // Rows are selected whole, several at once for copy, cut, paste and delete.
        table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
        table_->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Tab leaves the grid instead of walking its cells.
        table_->setTabKeyNavigation(false);
        table_->setWordWrap(false);
        table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QHeaderView* header = table_->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
        header->setFixedHeight(twipsToPixels(kHeaderTwips));
        header->setHighlightSections(false);
        for (int c = 0; c < grid_column::kCount; ++c) {
            // The visible columns come to 49 + 87 + 80 + 80 + 93 = 389 px, inside the 413 px grid;
            // the rest is taken by the always-shown vertical scrollbar.
            table_->setColumnWidth(c, twipsToPixels(kColumns[c].twips));
            table_->setColumnHidden(c, kColumns[c].twips == 0);
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            table_->setHorizontalHeaderItem(c, item);
        }
        // A row is as tall as the taller of a picker and a line edit, so either overlay fits a
        // cell.
        const int rowHeight = std::max(pickers_[0]->sizeHint().height(), text1_->sizeHint().height());
        table_->verticalHeader()->setDefaultSectionSize(rowHeight);
        table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        table_->setFixedWidth(twipsToPixels(kGridTwips));
    });
}

void FrmCommChInfo::ChangShowByLanguage() {
    guarded(editing_.messages, fixed_text::kGridChangShowByLanguage, [this] {
        groupValid_->setText(editing_.text(14200));
        groupLabel_->setText(editing_.text(14050));
        nameLabel_->setText(editing_.text(14051));
        emergencyLabels_[0]->setText(editing_.text(14052));
        emergencyLabels_[1]->setText(editing_.text(14053));
        emergencyLabels_[2]->setText(QStringLiteral("AM/FM 0"));
        emergencyLabels_[3]->setText(QStringLiteral("AM/FM 1"));
        setWindowTitle(editing_.text(text_id::kGridGroupLabel) + QLatin1Char(' ') +
                       qs(GroupLabel(editing_.record(), editing_.currentGroup())) + QStringLiteral(" ---  ") +
                       QString::number(editing_.currentRow) + QLatin1Char(']'));
        for (int c = 0; c < grid_column::kCount; ++c) {
            int id = kColumns[c].header;
            // While the store uses offsets, the transmit header names the offset.
            if (c == grid_column::kTx && editing_.store.usesOffset()) id = text_id::kGridHeaderOffset;
            QTableWidgetItem* item = table_->horizontalHeaderItem(c);
            item->setText(editing_.text(id));
            item->setForeground(kHeaderColour);
        }
        pickers_[0]->clear();
        // The tone picker is given the grid's Off text.
        for (const std::string& tone : toneListTexts(toStd(editing_.text(text_id::kGridOff))))
            pickers_[0]->addItem(qs(tone));
        for (int i = 0; i < 4; ++i) {
            pickers_[i + 1]->clear();
            for (int id : kPickerEntries[i]) pickers_[i + 1]->addItem(editing_.text(id));
        }
        // Only the AM/FM emergency pickers are filled here.
        for (int i = 2; i < 4; ++i) {
            emergency_[i]->clear();
            emergency_[i]->addItems({QStringLiteral("AM"), QStringLiteral("FM")});
        }
        openEditor_->setText(editing_.text(text_id::kGridOpenEditor));
        groupName_->setToolTip(editing_.text(text_id::kGroupNameTip));
        SetCloseHelpCaptions(this, editing_.texts);
    });
}

void FrmCommChInfo::updateCaption() {
    // The title reads as the caption text, the group's label, " ---  ", the current row and "]".
    setWindowTitle(editing_.text(text_id::kGridCaption) + QLatin1Char(' ') +
                   qs(GroupLabel(editing_.record(), editing_.currentGroup())) + QStringLiteral(" ---  ") +
                   QString::number(editing_.currentRow) + QLatin1Char(']'));
}

// Channel numbers are indexed once, so the redraw costs one pass over the used slots and one
// lookup per row, not a search for each row.
void FrmCommChInfo::reShowAllGrid() {
    const Document& doc = editing_.session.working;
    std::unordered_map<int, const ChannelRecord*> byNumber;
    const int used = channelsInUse(doc);
    // emplace keeps the first slot holding a number, so a duplicate number never replaces it.
    for (int i = 0; i < used; ++i) byNumber.emplace(doc.slots[i].channelNumber, &doc.slots[i]);
    const int base = GroupBase(shownGroup_);
    // refreshing_ is set across the redraw, so the cell changes are not taken as edits.
    refreshing_ = true;
    for (int row = 1; row <= table_->rowCount(); ++row) {
        auto found = byNumber.find(base + row);
        writeRow(row, found == byNumber.end() ? nullptr : found->second);
    }
    refreshing_ = false;
}

void FrmCommChInfo::reShowGrid(int channelNumber) {
    const bool shown = guarded(editing_.messages, fixed_text::kGridReShowGrid, [&] {
        // Row = channel number - the group's base, so the base + 3 is row 3. A channel of another
        // group falls outside 1..rowCount and is ignored.
        const int row = channelNumber - GroupBase(shownGroup_);
        if (row < 1 || row > table_->rowCount()) return;
        Document& doc = editing_.session.working;
        ChannelRecord* channel = nullptr;
        if (const auto position = FindChannel(doc, channelNumber)) {
            channel = &doc.slots[*position];
            // The busy-lockout rule is applied to the document's record before it is shown.
            applyBusyLockoutRule(*channel);
        }
        refreshing_ = true;
        writeRow(row, channel);
        refreshing_ = false;
        // If the redrawn row is the one being edited, the open editor shows the new value too.
        if (row == editRow_) refreshEditorText();
    });
    // guarded returns false when the body failed, which may leave refreshing_ set, so it is
    // cleared here.
    if (!shown) refreshing_ = false;
}

void FrmCommChInfo::writeRow(int row, const ChannelRecord* channel) {
    // The receive cell is locked only for a channel in a fixed-plan group; an empty position is
    // never locked.
    markReceiveCell(row, channel && fixedPlanGroup(shownGroup_));
    if (!channel) {
        // An empty position clears columns 1 to 9 and leaves the position column alone.
        for (int c = 1; c <= 9; ++c) setCellText(row, c, QString());
        return;
    }
    const BandLimits& band = editing_.session.band;
    Messenger& messages = editing_.messages;
    const std::string rx = channel->rxFrequency.trimmed();
    setCellText(row, grid_column::kRx, qs(shownText(messages, StoreToFreText(rx, band))));
    setCellText(row, grid_column::kTx,
                qs(shownText(messages, GridTxText(rx, channel->offsetFrequency.trimmed(), channel->shiftDirection,
                                                  editing_.store.usesOffset(), band))));
    // The picker columns show their picker's entry at the stored value.
    for (int col = grid_column::kRxTone; col < grid_column::kLast; ++col) {
        // Only columns whose field has a member are written. Their cell shows the picker entry at
        // the stored value, and a value outside the picker's range gives an empty text.
        if (findChannelField(col)->member)
            setCellText(row, col, pickerOfColumn(col)->itemText(fieldValue(*channel, col)));
    }
}

QString FrmCommChInfo::cellText(int row, int col) const {
    // Rows are counted from 1 here and from 0 in the table; a cell without an item reads as empty.
    const QTableWidgetItem* item = table_->item(row - 1, col);
    return item ? item->text() : QString();
}

void FrmCommChInfo::markReceiveCell(int row, bool locked) {
    QTableWidgetItem* item = table_->item(row - 1, grid_column::kRx);
    if (!item) return;
    // A locked receive cell uses the palette's disabled text colour; an unlocked one gets an empty
    // brush back.
    item->setForeground(locked ? palette().brush(QPalette::Disabled, QPalette::Text) : QBrush());
    item->setToolTip(locked ? editing_.text(text_id::kFixedReceiveTip) : QString());
}

void FrmCommChInfo::setCellText(int row, int col, const QString& text) {
    // Text is written only when it differs, so an unchanged cell raises no change notice, and a
    // missing item is skipped.
    if (QTableWidgetItem* item = table_->item(row - 1, col); item && item->text() != text) item->setText(text);
}

}  // namespace tovel
