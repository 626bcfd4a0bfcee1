/*
 * A modal combo box of ports on which the user picks the radio's port. A separate probe then tries
 * a handshake on it. Each change of selection writes the port number into settings.comPort
 * straight away. OK hands the device path of that number to the probe, and probe events either
 * show progress in the status line or close the dialog. A one-second timer rebuilds the list only
 * when the set of ports has changed. done stops both the probe and the timer.
 */
#include "link/load_frm_link.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/fixed_texts.h"
#include "base/language.h"
#include "app/startup.h"
#include "base/text.h"
#include "base/text_ids.h"
#include "link/port_table.h"
#include "link/port_text.h"
#include "window_helpers.h"

namespace tovel {
namespace {

constexpr int kNameLength = 3;  // "COM" in front of the number

// Each language line is trimmed. A blank line follows the first one, and the other four follow one
// to a line.
QString instructionText(const LanguageTable& texts) {
    auto line = [&](int id) { return LanguageText(texts, id).trimmed(); };
    return line(text_id::kSetupLine1) + QStringLiteral("\n\n") + line(text_id::kSetupLine2) + QStringLiteral("\n") +
           line(text_id::kSetupLine3) + QStringLiteral("\n") + line(text_id::kSetupLine4) + QStringLiteral("\n") +
           line(text_id::kSetupLine5);
}

}  // namespace

// probe_ is declared after linkWaitTimer_ and endTimer_, so both timers already exist when it
// takes references to them.
LoadFrmLink::LoadFrmLink(Settings& settings, const LanguageTable& texts, Messenger& messages,
                         const PortTable& ports, SerialPort& port, QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      ports_(ports),
      tryingText_(LanguageText(texts, text_id::kSetupTrying)),
      noAnswerText_(LanguageText(texts, text_id::kSetupNoAnswer)),
      probe_(port, linkWaitTimer_, endTimer_, messages, settings.noEcho) {
    setObjectName(QStringLiteral("LoadFrmLink"));
    setWindowTitle(qs(fixed_text::kSetupCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* label = new QLabel(qs(fixed_text::kSetupPortLabel), this);
    label->setObjectName(QStringLiteral("Label1"));
    combo_ = new QComboBox(this);
    combo_->setObjectName(QStringLiteral("Combo1"));
    // The open list shows each port's device beside its name; the closed box the name.
    model_ = new QStandardItemModel(0, 2, combo_);
    combo_->setModel(model_);
    auto* view = new QTreeView(combo_);
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setAllColumnsShowFocus(true);
    view->setUniformRowHeights(true);
    combo_->setView(view);
    // The closed box shows column 0, the COM name, while the tree view shows both columns when the
    // list is open.
    combo_->setModelColumn(0);
    combo_->setMinimumWidth(kDeviceTextWidth + 60);
    label->setBuddy(combo_);
    enterMovesFocus(combo_);
    device_ = new QLabel(this);
    device_->setObjectName(QStringLiteral("LabelDevice"));
    device_->setForegroundRole(QPalette::PlaceholderText);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("LabelStatus"));
    status_->setWordWrap(true);

    instructions_ = new QPlainTextEdit(this);
    instructions_->setObjectName(QStringLiteral("Text1"));
    instructions_->setReadOnly(true);
    instructions_->setPlainText(instructionText(texts));
    instructions_->setMinimumSize(440, 150);

    connect(combo_, &QComboBox::currentIndexChanged, this, [this](int index) { onEntryChosen(index); });

    auto* fields = new QGridLayout;
    fields->addWidget(label, 0, 0);
    fields->addWidget(combo_, 0, 1);
    fields->addWidget(device_, 1, 1);
    fields->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(instructions_, 1);
    layout->addWidget(status_);
    layout->addLayout(okCancelRow(this, {QStringLiteral("Command1"), qs(fixed_text::kSetupOk)},
                                  {QStringLiteral("Command2"), qs(fixed_text::kSetupCancel)}, [this] { onOk(); }));

    // From first to last, the four events clear firstRun, stop the refresh and accept the dialog,
    // show attempt n of kHandshakeAttempts for the tried port and device, and show the no-answer
    // text for that port and device.
    probe_.setEvents({[this] { settings_.firstRun = false; },
                      [this] {
                          refreshTimer_->stop();
                          accept();
                      },
                      [this](int attempt) {
                          status_->setText(tryingText_.arg(triedPort(), triedDevice())
                                               .arg(attempt)
                                               .arg(LinkProbe::kHandshakeAttempts));
                      },
                      [this] { status_->setText(noAnswerText_.arg(triedPort(), triedDevice())); }});

    // Filled before the timer starts, so the stored port is already selected, and written back
    // through onEntryChosen, when the dialog first shows.
    fill(currentEntries());
    refreshTimer_ = new QTimer(this);
    refreshTimer_->setObjectName(QStringLiteral("ReCommTimer"));
    refreshTimer_->setInterval(kRefreshMs);
    connect(refreshTimer_, &QTimer::timeout, this, [this] { refreshPorts(); });
    refreshTimer_->start();
}

LoadFrmLink::~LoadFrmLink() = default;

std::vector<LoadFrmLink::Entry> LoadFrmLink::currentEntries() const {
    std::vector<Entry> entries;
    // When windows60Flag is nonzero, the list is a fixed COM1 to COM255 with empty device texts,
    // and the port table is never read.
    if (settings_.windows60Flag != 0) {
        for (int n = 1; n <= kFixedEntries; ++n) entries.push_back({QStringLiteral("COM%1").arg(n), {}});
        return entries;
    }
    for (const NumberedPort& port : ports_.ports())
        entries.push_back({QStringLiteral("COM%1").arg(port.number), deviceText(port)});
    return entries;
}

void LoadFrmLink::refreshPorts() {
    // Under windows60Flag the fixed list cannot change, so nothing is compared and nothing is
    // rebuilt.
    if (settings_.windows60Flag != 0) return;
    std::vector<Entry> entries = currentEntries();
    // An unchanged list is left alone, so an open list is not disturbed.
    if (entries != shown_) fill(entries);
}

void LoadFrmLink::fill(const std::vector<Entry>& entries) {
    {
        // Blocks currentIndexChanged while rows are removed and added. Otherwise onEntryChosen
        // would run for each transient index and read shown_ before it holds the new list. It is
        // called once after the block instead.
        const QSignalBlocker quiet(combo_);
        model_->removeRows(0, model_->rowCount());
        for (const Entry& entry : entries) {
            auto* name = new QStandardItem(entry.name);
            auto* device = new QStandardItem(entry.device);
            name->setToolTip(entry.device);
            device->setToolTip(entry.device);
            model_->appendRow({name, device});
        }
        shown_ = entries;
        // A stored port of 0 or below is not looked for.
        if (settings_.comPort > 0) SelectComboByText(combo_, QStringLiteral("COM%1").arg(settings_.comPort));
    }
    if (auto* view = qobject_cast<QTreeView*>(combo_->view())) {
        view->resizeColumnToContents(0);
        // Adds 12 pixels of space between the name column and the device column.
        view->setColumnWidth(0, view->columnWidth(0) + 12);
        view->resizeColumnToContents(1);
        // The open list is as wide as both columns need, at least as wide as the box.
        view->setMinimumWidth(view->columnWidth(0) + view->columnWidth(1) + 2 * view->frameWidth() +
                              view->verticalScrollBar()->sizeHint().width());
    }
    // What is shown is what OK opens: the entry selected becomes the port.
    if (combo_->currentIndex() >= 0) onEntryChosen(combo_->currentIndex());
    else device_->clear();
}

void LoadFrmLink::onEntryChosen(int index) {
    // An empty list or no selection falls back to port 1 and clears the device label.
    if (index < 0) {
        settings_.comPort = 1;
        device_->clear();
        return;
    }
    const std::string name = toStd(combo_->itemText(index));
    // Skips the three-letter "COM" prefix, so "COM12" gives "12" and then 12, with 1 as the
    // fallback. Taking the minimum keeps substr in range for a name shorter than three characters.
    settings_.comPort = static_cast<int>(TextToLongOr(name.substr(std::min(name.size(), std::size_t(kNameLength))), 1));
    const QString device = shown_[static_cast<std::size_t>(index)].device;
    device_->setToolTip(device);
    // The device text is elided to the combo box's minimum width, and its tooltip keeps the full
    // text.
    device_->setText(device_->fontMetrics().elidedText(device, Qt::ElideRight, combo_->minimumWidth()));
}

QString LoadFrmLink::triedPort() const { return QStringLiteral("COM%1").arg(settings_.comPort); }

QString LoadFrmLink::triedDevice() const { return qs(ports_.devicePathOf(settings_.comPort)); }

void LoadFrmLink::onOk() {
    // Port numbers below 1 are raised to 1 before the handshake. The probe gets the device path of
    // that number and a no-answer message already filled in for it.
    if (settings_.comPort < 1) settings_.comPort = 1;
    status_->clear();
    probe_.start(ports_.devicePathOf(settings_.comPort), toStd(noAnswerText_.arg(triedPort(), triedDevice())));
}

void LoadFrmLink::done(int result) {
    probe_.stop();
    // The check for null lets done run safely even if the timer was never created.
    if (refreshTimer_) refreshTimer_->stop();
    QDialog::done(result);
}

}  // namespace tovel
