#include "link/port_text.h"

#include <QLabel>

#include "link/port_table.h"
#include "window_helpers.h"

namespace tovel {

QString DeviceText(const NumberedPort& port) {
    QString text = Qs(port.path);
    if (!port.description.empty()) text += QStringLiteral(" \u00B7 ") + Qs(port.description);
    return text;
}

void ShowDevice(QLabel* label, const NumberedPort* port) {
    const QString text = port ? DeviceText(*port) : QString();
    label->setToolTip(text);
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, kDeviceTextWidth));
}

}  // namespace tovel
