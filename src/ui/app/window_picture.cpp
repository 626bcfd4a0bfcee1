/*
 * Captures windows as images. letWindowsSettle gives queued layout and paint work a fixed 100 ms;
 * titledPicture grabs a window and paints its title in a strip above it; saveWindowPicture shows,
 * settles, grabs and writes the file, in that order.
 */
#include "window_picture.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace tovel {

void letWindowsSettle() {
    QEventLoop loop;
    // The loop is the timer's context object, so the pending timer is dropped together with the
    // loop.
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();
}

QImage titledPicture(QWidget* window) {
    const QPixmap body = window->grab();
    const int strip = window->fontMetrics().height() + 10;
    // Drawn in the window's own pixels, so a picture at a display scale of 2 has twice as many.
    const qreal ratio = body.devicePixelRatio();
    const QSize size = body.deviceIndependentSize().toSize();
    // With a font 16 pixels high the strip is 26; a 400×300 window at ratio 2 then gives an
    // 800×652 image.
    QImage image((QSizeF(size.width(), size.height() + strip) * ratio).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(45, 62, 84));
    QPainter p(&image);
    p.setPen(Qt::white);
    QFont font = window->font();
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRect(8, 0, size.width() - 16, strip), Qt::AlignVCenter | Qt::AlignLeft, window->windowTitle());
    p.drawPixmap(0, strip, body);
    return image;
}

bool saveWindowPicture(QWidget* window, const QString& file, bool titled) {
    window->show();
    letWindowsSettle();
    if (!(titled ? titledPicture(window) : window->grab().toImage()).save(file)) {
        std::fprintf(stderr, "%s: cannot write %s\n", qPrintable(QCoreApplication::applicationName()),
                     qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

}  // namespace tovel
