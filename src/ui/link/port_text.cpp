/*
 * Formats a port's device for display: the path, then " · description" when a description is
 * given.
 */
#include "link/port_text.h"

#include <QLabel>

#include "link/port_table.h"
#include "window_helpers.h"

namespace tovel {

QString deviceText(const NumberedPort& port) {
    QString text = qs(port.path);
    if (!port.description.empty()) text += QStringLiteral(" \u00B7 ") + qs(port.description);
    return text;
}

void showDevice(QLabel* label, const NumberedPort* port, int width) {
    // A null port gives an empty label and an empty tooltip.
    const QString text = port ? deviceText(*port) : QString();
    label->setToolTip(text);
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, width));
}

}  // namespace tovel
