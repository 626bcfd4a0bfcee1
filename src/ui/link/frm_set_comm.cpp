/*
 * A modal dialog offering sixteen port choices, COM1 to COM16. A one-second timer keeps checking
 * which of those ports the port table reports and greys out the rest. Greying a choice never
 * clears its check. The constructor builds the grid, fills it once through refreshPorts and then
 * checks the stored port. OK writes the checked port to the settings and to mysetup, and each way
 * of closing the dialog passes through done, which stops the timer.
 */
#include "link/frm_set_comm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "base/ini.h"
#include "app/startup.h"
#include "base/text_ids.h"
#include "link/port_text.h"
#include "link/port_table.h"
#include "window_helpers.h"

namespace tovel {
namespace {

constexpr int kRows = 8;            // choices in a column
// Device labels are elided to this width by showDevice, so a long description cannot widen the
// dialog.
constexpr int kDeviceWidth = 190;   // pixels of the device beside a choice; the tooltip has it whole

}  // namespace

FrmSetComm::FrmSetComm(Settings& settings, const LanguageTable& texts, const PortTable& ports, QWidget* parent)
    : QDialog(parent), settings_(settings), ports_(ports), noDeviceTip_(LanguageText(texts, text_id::kPortNoDeviceTip)) {
    setObjectName(QStringLiteral("FrmSetComm"));
    setWindowTitle(LanguageText(texts, text_id::kPortCaption));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* frame = new QGroupBox(LanguageText(texts, text_id::kPortFrame), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(frame);
    const QString prefix = LanguageText(texts, text_id::kPortOption);
    // Two columns of eight (COM1..COM8, COM9..COM16), so the dialog fits a
    // screen at a large display scale.
    for (int i = 0; i < kChoices; ++i) {
        options_[i] = new QRadioButton(prefix + QString::number(i + 1), frame);
        options_[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        devices_[i] = new QLabel(frame);
        devices_[i]->setObjectName(QStringLiteral("LabelPort_%1").arg(i));
        devices_[i]->setMinimumWidth(kDeviceWidth);
        devices_[i]->setForegroundRole(QPalette::PlaceholderText);
        // Choices fill each column from the top: index 9 (COM10) goes to row 1, column 2, and its
        // device label goes to column 3.
        const int row = i % kRows;
        const int column = 2 * (i / kRows);
        grid->addWidget(options_[i], row, column);
        grid->addWidget(devices_[i], row, column + 1);
    }
    grid->setVerticalSpacing(2);
    grid->setHorizontalSpacing(12);
    // Only the device columns (1 and 3) stretch, so any extra width goes to the descriptions
    // rather than to the radio buttons.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addSpacing(6);
    layout->addLayout(okCancelRow(this, texts, [this] { onOk(); }));

    // Filled once before the first check is set, so the dialog opens showing the current ports
    // rather than waiting a second for the timer.
    refreshPorts();
    // Ports above 16 have no choice here: none is checked, and OK keeps the port.
    if (settings_.comPort >= 1 && settings_.comPort <= kChoices) options_[settings_.comPort - 1]->setChecked(true);

    refreshTimer_ = new QTimer(this);
    refreshTimer_->setObjectName(QStringLiteral("ReCommTimer"));
    refreshTimer_->setInterval(kRefreshMs);
    connect(refreshTimer_, &QTimer::timeout, this, [this] { refreshPorts(); });
    refreshTimer_->start();
}

void FrmSetComm::refreshPorts() {
    // Indexed by port number minus one; ports numbered 0 or above 16 are dropped. The pointers
    // point into the local copy of the port list, which lives until the end of the function.
    std::array<const NumberedPort*, kChoices> present{};
    const std::vector<NumberedPort> ports = ports_.ports();
    for (const NumberedPort& port : ports)
        if (port.number >= 1 && port.number <= kChoices) present[port.number - 1] = &port;
    // Enabling and showing the device leave the check as it was.
    for (int i = 0; i < kChoices; ++i) {
        // When windows60Flag is nonzero, every choice stays enabled whether or not the port table
        // lists it.
        const bool usable = settings_.windows60Flag != 0 || present[i] != nullptr;
        options_[i]->setEnabled(usable);
        options_[i]->setToolTip(usable ? QString() : noDeviceTip_);
        showDevice(devices_[i], present[i], kDeviceWidth);
    }
}

void FrmSetComm::onOk() {
    for (int i = 0; i < kChoices; ++i) {
        // The first checked choice wins. If none is checked, the stored port and mysetup stay as
        // they were, yet the dialog is still accepted.
        if (!options_[i]->isChecked()) continue;
        settings_.comPort = i + 1;
        writeProfileString(settings_.mySetupFile(), "language", "comPort", std::to_string(settings_.comPort));
        break;
    }
    accept();
}

// In Qt, accept and reject both go through done, so stopping the timer here covers OK, Cancel and
// closing the window.
void FrmSetComm::done(int result) {
    refreshTimer_->stop();
    QDialog::done(result);
}

}  // namespace tovel
