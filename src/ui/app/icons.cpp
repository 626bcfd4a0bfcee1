/*
 * Draws all program artwork with QPainter into transparent pixmaps, so no image files are needed.
 * The file-local helpers each paint one motif on a 32 by 32 grid: some use fixed coordinates,
 * others scale to a rectangle they are given. artworkIcon picks and combines motifs by key.
 * radioPicture scales the painter so that the same radio drawing fits any pixel size.
 */
#include "icons.h"

#include <QPainter>
#include <QPainterPath>

namespace tovel {
namespace {

// The grid every coordinate below is written in; artworkIcon draws at exactly this size, and
// radioPicture scales from it.
constexpr int kSize = 32;

// Every measure is a fraction of body, so the radio scales with its rectangle. The antenna rises
// 55% of the body height above its top, so callers must leave room: body (2,13,28,15) puts the
// antenna tip at y = 13 - 8.25 = 4.75.
void drawRadio(QPainter& p, QRectF body) {
    // Antenna, body, display, knob and speaker grille.
    p.setPen(QPen(QColor(60, 60, 60), body.width() * 0.06, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(body.right() - body.width() * 0.18, body.top()),
               QPointF(body.right() - body.width() * 0.05, body.top() - body.height() * 0.55));
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0, QColor(95, 100, 110));
    shade.setColorAt(1, QColor(40, 44, 52));
    p.setPen(QPen(QColor(25, 25, 30), 1));
    p.setBrush(shade);
    p.drawRoundedRect(body, body.height() * 0.18, body.height() * 0.18);
    QRectF display(body.left() + body.width() * 0.1, body.top() + body.height() * 0.2, body.width() * 0.5,
                   body.height() * 0.38);
    p.setBrush(QColor(120, 210, 255));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(display, 1.5, 1.5);
    p.setBrush(QColor(230, 140, 40));
    // The knob diameter is 42% of the body height, and its right edge is inset 10% of the body
    // width from the body's right side.
    double knob = body.height() * 0.42;
    p.drawEllipse(QRectF(body.right() - body.width() * 0.1 - knob, body.top() + body.height() * 0.18, knob, knob));
    // std::max keeps the grille strokes at least one pixel wide on very small bodies.
    p.setPen(QPen(QColor(170, 175, 185), std::max(1.0, body.height() * 0.06)));
    for (int i = 0; i < 3; ++i) {
        double x = body.left() + body.width() * (0.14 + 0.14 * i);
        p.drawLine(QPointF(x, body.bottom() - body.height() * 0.28), QPointF(x + body.width() * 0.08,
                                                                             body.bottom() - body.height() * 0.28));
    }
}

// The head sits at to: the line is reversed so that p1 is the tip, and setAngle keeps p1 fixed
// while turning 35 degrees each way. This gives two 7-unit wings that open back toward from.
void drawArrow(QPainter& p, QPointF from, QPointF to, QColor colour) {
    p.setPen(QPen(colour, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    QLineF line(to, from);
    QLineF wing1 = line;
    wing1.setLength(7);
    wing1.setAngle(line.angle() + 35);
    QLineF wing2 = line;
    wing2.setLength(7);
    wing2.setAngle(line.angle() - 35);
    p.drawLine(wing1);
    p.drawLine(wing2);
}

void drawPage(QPainter& p, QRectF r) {
    QPainterPath page;
    // The folded corner is 30% of the page width on both sides; a width of 18 gives a fold of 5.4.
    double fold = r.width() * 0.3;
    page.moveTo(r.topLeft());
    page.lineTo(r.right() - fold, r.top());
    page.lineTo(r.right(), r.top() + fold);
    page.lineTo(r.bottomRight());
    page.lineTo(r.bottomLeft());
    page.closeSubpath();
    p.setPen(QPen(QColor(90, 100, 120), 1.4));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.setBrush(QColor(210, 220, 235));
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    corner.closeSubpath();
    p.drawPath(corner);
}

void drawLines(QPainter& p, QRectF r, int count, QColor colour) {
    p.setPen(QPen(colour, 1.6));
    for (int i = 0; i < count; ++i) {
        // The count + 1 equal gaps keep lines off the top and bottom edges; for a count of 3 and a
        // height of 14, the lines fall at 3.5, 7 and 10.5 below the top.
        double y = r.top() + (i + 1) * r.height() / (count + 1);
        p.drawLine(QPointF(r.left(), y), QPointF(r.right(), y));
    }
}

// Fixed grid coordinates: the back with its tab is drawn first, then the lighter front flap is
// drawn over it.
void drawFolder(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 20), 1.4));
    p.setBrush(QColor(240, 195, 80));
    QPainterPath back;
    back.moveTo(3, 9);
    back.lineTo(12, 9);
    back.lineTo(14, 12);
    back.lineTo(28, 12);
    back.lineTo(28, 27);
    back.lineTo(3, 27);
    back.closeSubpath();
    p.drawPath(back);
    p.setBrush(QColor(252, 215, 110));
    QPainterPath front;
    front.moveTo(3, 27);
    front.lineTo(7, 16);
    front.lineTo(31, 16);
    front.lineTo(28, 27);
    front.closeSubpath();
    p.drawPath(front);
}

void drawDisk(QPainter& p) {
    p.setPen(QPen(QColor(20, 50, 110), 1.4));
    p.setBrush(QColor(50, 100, 190));
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 4, 16, 10));
    p.setBrush(QColor(200, 205, 215));
    p.drawRect(QRectF(9, 19, 14, 9));
    p.setBrush(QColor(20, 50, 110));
    p.drawRect(QRectF(18, 6, 3, 6));
}

void drawPrinter(QPainter& p) {
    p.setPen(QPen(QColor(70, 70, 80), 1.4));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 4, 14, 10));
    p.setBrush(QColor(150, 155, 165));
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(9, 19, 14, 9));
    drawLines(p, QRectF(11, 20, 10, 7), 2, QColor(120, 120, 130));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 200, 90));
    p.drawEllipse(QRectF(24, 15, 3, 3));
}

void drawPort(QPainter& p) {
    QPainterPath shell;
    shell.moveTo(3, 9);
    shell.lineTo(29, 9);
    shell.lineTo(25, 23);
    shell.lineTo(7, 23);
    shell.closeSubpath();
    p.setPen(QPen(QColor(60, 65, 75), 1.4));
    p.setBrush(QColor(180, 185, 195));
    p.drawPath(shell);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 45));
    for (int i = 0; i < 5; ++i) p.drawEllipse(QRectF(6.5 + i * 4.2, 12, 2.6, 2.6));
    // The lower row has one hole fewer and is shifted by 2.1, half the 4.2 spacing, so its holes
    // sit between those of the upper row.
    for (int i = 0; i < 4; ++i) p.drawEllipse(QRectF(8.6 + i * 4.2, 17, 2.6, 2.6));
}

void drawInfo(QPainter& p, QRectF r) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 110, 200));
    p.drawEllipse(r);
    p.setPen(Qt::white);
    QFont font;
    font.setBold(true);
    // The letter is 70% of the circle height; the 24-unit About circle gives a 16-pixel font.
    font.setPixelSize(static_cast<int>(r.height() * 0.7));
    p.setFont(font);
    p.drawText(r, Qt::AlignCenter, QStringLiteral("i"));
}

void drawCross(QPainter& p) {
    p.setPen(QPen(QColor(90, 90, 95), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 9), QPointF(23, 23));
    p.drawLine(QPointF(23, 9), QPointF(9, 23));
}

void drawTable(QPainter& p) {
    p.setPen(QPen(QColor(60, 90, 140), 1.2));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4, 6, 24, 20));
    p.setBrush(QColor(90, 130, 200));
    p.drawRect(QRectF(4, 6, 24, 5));
    for (int y : {16, 21}) p.drawLine(QPointF(4, y), QPointF(28, y));
    for (int x : {12, 20}) p.drawLine(QPointF(x, 11), QPointF(x, 26));
}

void drawSliders(QPainter& p) {
    p.setPen(QPen(QColor(90, 95, 105), 2));
    for (int x : {9, 16, 23}) p.drawLine(QPointF(x, 5), QPointF(x, 27));
    p.setPen(QPen(QColor(40, 40, 45), 1));
    p.setBrush(QColor(230, 140, 40));
    p.drawRect(QRectF(6, 17, 6, 4));
    p.drawRect(QRectF(13, 9, 6, 4));
    p.drawRect(QRectF(20, 20, 6, 4));
}

void drawReset(QPainter& p) {
    p.setPen(QPen(QColor(30, 140, 70), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Arc angles are in sixteenths of a degree. The arc starts at 100 degrees and spans 290, which
    // leaves a 70-degree gap near the top right. The arrowhead at (14,6.5) sits at the arc's start
    // point, about (14.3,6.2).
    p.drawArc(QRectF(6, 6, 20, 20), 100 * 16, 290 * 16);
    drawArrow(p, QPointF(11, 4), QPointF(14, 6.5), QColor(30, 140, 70));
}

void drawNote(QPainter& p) {
    p.setPen(QPen(QColor(120, 60, 170), 2.4));
    p.drawLine(QPointF(13, 24), QPointF(13, 7));
    p.drawLine(QPointF(13, 7), QPointF(25, 5));
    p.drawLine(QPointF(25, 5), QPointF(25, 21));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(120, 60, 170));
    p.drawEllipse(QRectF(6, 21, 8, 6));
    p.drawEllipse(QRectF(18, 18, 8, 6));
}

}  // namespace

QPixmap radioPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The scale maps the 32-unit grid onto the requested size; 64 pixels doubles every coordinate.
    p.scale(size / double(kSize), size / double(kSize));
    drawRadio(p, QRectF(2, 13, 28, 15));
    return pixmap;
}

QIcon artworkIcon(const QString& key) {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // A key that matches no branch yields an icon of a fully transparent pixmap, not a null icon.
    if (key == QLatin1String("NewFile")) {
        drawPage(p, QRectF(7, 3, 18, 26));
        drawLines(p, QRectF(10, 12, 12, 14), 3, QColor(160, 170, 190));
    } else if (key == QLatin1String("OpenFile")) {
        drawFolder(p);
    } else if (key == QLatin1String("SaveFile")) {
        drawDisk(p);
    } else if (key == QLatin1String("Print")) {
        drawPrinter(p);
    } else if (key == QLatin1String("ReadRadio")) {
        drawRadio(p, QRectF(1, 17, 22, 13));
        // The same radio carries a green arrow pointing up for ReadRadio and a red arrow pointing
        // down for WriteRadio, because the tip is always the second point.
        drawArrow(p, QPointF(26, 17), QPointF(26, 3), QColor(30, 150, 60));
    } else if (key == QLatin1String("WriteRadio")) {
        drawRadio(p, QRectF(1, 17, 22, 13));
        drawArrow(p, QPointF(26, 3), QPointF(26, 17), QColor(210, 70, 40));
    } else if (key == QLatin1String("CommSet")) {
        drawPort(p);
    } else if (key == QLatin1String("About") || key == QLatin1String("N7")) {
        drawInfo(p, QRectF(4, 4, 24, 24));
    } else if (key == QLatin1String("Close")) {
        drawCross(p);
    } else if (key == QLatin1String("N0")) {
        drawRadio(p, QRectF(2, 14, 28, 14));
    } else if (key == QLatin1String("N1")) {
        drawTable(p);
    } else if (key == QLatin1String("N2")) {
        drawSliders(p);
    } else if (key == QLatin1String("N13")) {
        drawReset(p);
    } else if (key == QLatin1String("N12")) {
        drawNote(p);
    } else if (key == QLatin1String("N6")) {
        drawPage(p, QRectF(7, 3, 18, 26));
        drawLines(p, QRectF(10, 10, 12, 16), 4, QColor(40, 110, 200));
    }
    // Painting is finished before the pixmap is turned into an icon.
    p.end();
    return QIcon(pixmap);
}

}  // namespace tovel
