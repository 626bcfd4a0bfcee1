#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <random>

#include "pictures.h"

namespace tovel::pictures {

namespace {

constexpr int kPeriod = 256;  // the part of the tile that repeats
constexpr int kBorder = 1;    // dropped at the seams by the main window

const QColor kPaper(0xE4, 0xEA, 0xF1);
const QColor kInk(0x24, 0x4E, 0x80);

// Draws a motif with its copies one period away in every direction, so that
// whatever leaves the pattern on one side comes back in on the other.
void drawWrapped(QPainter& painter, const std::function<void()>& draw) {
    for (int dx : {-kPeriod, 0, kPeriod})
        for (int dy : {-kPeriod, 0, kPeriod}) {
            painter.save();
            painter.translate(dx, dy);
            draw();
            painter.restore();
        }
}

void drawHairlines(QPainter& painter) {
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1.0));
    for (int c = -kPeriod; c < kPeriod; c += 16) painter.drawLine(QPointF(c, 0), QPointF(c + kPeriod, kPeriod));
}

// A transmitting antenna: a mast with rings of waves on both sides.
void drawAntenna(QPainter& painter, QPointF foot, qreal height) {
    QColor ink = kInk;
    ink.setAlpha(30);
    painter.setPen(QPen(ink, 2.0, Qt::SolidLine, Qt::RoundCap));
    const QPointF top(foot.x(), foot.y() - height);
    painter.drawLine(foot, top);
    painter.drawLine(foot, QPointF(foot.x() - height * 0.22, foot.y()));
    painter.drawLine(foot, QPointF(foot.x() + height * 0.22, foot.y()));
    painter.setBrush(ink);
    painter.drawEllipse(top, 2.5, 2.5);
    painter.setBrush(Qt::NoBrush);
    for (int i = 1; i <= 3; ++i) {
        ink.setAlpha(34 - 7 * i);
        painter.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::RoundCap));
        const qreal r = 9.0 * i;
        const QRectF ring(top.x() - r, top.y() - r, 2 * r, 2 * r);
        painter.drawArc(ring, -40 * 16, 80 * 16);   // right side
        painter.drawArc(ring, 140 * 16, 80 * 16);   // left side
    }
}

void drawWordmark(QPainter& painter, QPointF at, int language) {
    QColor ink = kInk;
    ink.setAlpha(20);
    painter.setPen(ink);
    QFont name(kFontFamily);
    name.setPixelSize(26);
    name.setBold(true);
    painter.save();
    painter.translate(at);
    painter.rotate(-12);
    painter.setFont(name);
    painter.drawText(QPointF(0, 0), QStringLiteral("Tovel"));
    QFont sub(kFontFamily);
    sub.setPixelSize(11);
    sub.setLetterSpacing(QFont::AbsoluteSpacing, language == kChinese ? 2 : 3);
    painter.setFont(sub);
    painter.drawText(QPointF(2, 17), language == kChinese ? QStringLiteral("写频软件") : QStringLiteral("KORVE CPS"));
    painter.restore();
}

// A faint grain, the same after every period, so the surface does not look flat.
void addGrain(QImage& image, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> grain(-2, 2);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int g = grain(random);
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + g, 255), qBound(0, qGreen(c) + g, 255), qBound(0, qBlue(c) + g, 255));
        }
    }
}

}  // namespace

QImage drawBackgroundTile(int language) {
    QImage pattern(kPeriod, kPeriod, QImage::Format_RGB32);
    pattern.fill(kPaper);
    {
        QPainter painter(&pattern);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        drawHairlines(painter);
        drawWrapped(painter, [&] { drawAntenna(painter, QPointF(58, 214), 44); });
        drawWrapped(painter, [&] { drawWordmark(painter, QPointF(120, 92), language); });
    }
    addGrain(pattern, 2751u + static_cast<unsigned>(language));

    // The border pixels continue the pattern across the edge, as the
    // neighbouring tile would.
    const int size = kPeriod + 2 * kBorder;
    QImage tile(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            tile.setPixel(x, y, pattern.pixel((x - kBorder + kPeriod) % kPeriod, (y - kBorder + kPeriod) % kPeriod));
    return tile;
}

}  // namespace tovel::pictures
