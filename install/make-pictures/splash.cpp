/*
 * Draws the 480 x 300 splash picture of one language by painting layers in order onto one image:
 * sky and glow, waves, the radio front panel, the title block and the footer, each later layer
 * over the earlier ones. Every text goes through makeFont, so all of it is in kFontFamily without
 * hinting. Positions are fixed pixel coordinates on the canvas; the language only changes the
 * subtitle and the version label.
 */
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "pictures.h"

namespace tovel::pictures {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 300;

const QColor kNight(0x0A, 0x1A, 0x33);
const QColor kDeepBlue(0x17, 0x40, 0x70);
const QColor kGlow(0x3A, 0x7B, 0xC8);
const QColor kAccent(0xF2, 0x8C, 0x28);
const QColor kPale(0xDC, 0xE7, 0xF5);
const QColor kSteel(0x9F, 0xC3, 0xEA);

// A letterSpacing of 0 keeps the font's own spacing; any other value adds that many pixels between
// letters.
QFont makeFont(int pixelSize, bool bold = false, qreal letterSpacing = 0) {
    QFont font(kFontFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

void drawSky(QPainter& painter) {
    QLinearGradient sky(0, 0, kWidth, kHeight);
    sky.setColorAt(0.0, kNight);
    sky.setColorAt(1.0, kDeepBlue);
    painter.fillRect(0, 0, kWidth, kHeight, sky);

    // The glow is centred at (372, 150), close to the radio's top centre (376, 150), and fades
    // from alpha 95 to nothing at 190 pixels; pixels farther out keep the plain sky.
    QRadialGradient glow(QPointF(372, 150), 190);
    QColor inner = kGlow;
    inner.setAlpha(95);
    QColor outer = kGlow;
    outer.setAlpha(0);
    glow.setColorAt(0.0, inner);
    glow.setColorAt(1.0, outer);
    painter.fillRect(0, 0, kWidth, kHeight, glow);
}

// Waves spreading from the radio, fading as they go.
void drawWaves(QPainter& painter, QPointF source) {
    painter.setBrush(Qt::NoBrush);
    // Ring i = 1..6 has radius 24i, alpha 120 - 17i and width 2.2 - 0.2i: ring 1 is 24 px, alpha
    // 103, 2.0 wide; ring 6 is 144 px, alpha 18, 1.0 wide.
    for (int i = 1; i <= 6; ++i) {
        QColor wave = kSteel;
        wave.setAlpha(120 - 17 * i);
        painter.setPen(QPen(wave, 2.2 - 0.2 * i, Qt::SolidLine, Qt::RoundCap));
        const qreal r = 24.0 * i;
        // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock, so each
        // arc runs from 35 to 145 degrees, above the source.
        painter.drawArc(QRectF(source.x() - r, source.y() - r, 2 * r, 2 * r), 35 * 16, 110 * 16);
    }
}

// The front panel of the mobile radio: display with channel and frequency,
// the channel knob, a row of keys and the microphone socket.
void drawRadio(QPainter& painter, const QRectF& body) {
    QLinearGradient metal(body.topLeft(), body.bottomLeft());
    metal.setColorAt(0.0, QColor(0x4A, 0x50, 0x5A));
    metal.setColorAt(0.5, QColor(0x2C, 0x30, 0x37));
    metal.setColorAt(1.0, QColor(0x1A, 0x1D, 0x22));
    painter.setPen(QPen(QColor(0x70, 0x78, 0x84), 1.2));
    painter.setBrush(metal);
    painter.drawRoundedRect(body, 9, 9);

    const QRectF lcd(body.left() + 12, body.top() + 11, 84, 30);
    QLinearGradient amber(lcd.topLeft(), lcd.bottomLeft());
    amber.setColorAt(0.0, QColor(0xFF, 0xC2, 0x5C));
    amber.setColorAt(1.0, QColor(0xE8, 0x8E, 0x22));
    painter.setPen(QPen(QColor(0x12, 0x14, 0x18), 2));
    painter.setBrush(amber);
    painter.drawRoundedRect(lcd, 3, 3);
    painter.setPen(QColor(0x3A, 0x22, 0x05));
    painter.setFont(makeFont(8, true));
    painter.drawText(QPointF(lcd.left() + 5, lcd.top() + 11), QStringLiteral("CH19  FM"));
    painter.setFont(makeFont(15, true));
    painter.drawText(QRectF(lcd.left(), lcd.top() + 9, lcd.width() - 5, lcd.height() - 9),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("27.185"));

    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        painter.setBrush(i == 0 ? kAccent : QColor(0x5C, 0x63, 0x6E));
        // Keys start at the display's left edge, 17.5 px apart and 13 wide; the fifth ends 95 px
        // into the body, left of the socket at 118. The first key is in the accent colour.
        painter.drawRoundedRect(QRectF(lcd.left() + i * 17.5, body.bottom() - 17, 13, 6), 2, 2);
    }

    auto knob = [&](QPointF centre, qreal r) {
        // The gradient's focus sits 0.35 r up and left of the centre, so the cap looks lit from
        // the top left; the pointer line runs 0.75 r straight up.
        QRadialGradient cap(centre - QPointF(r * 0.35, r * 0.35), r * 1.3);
        cap.setColorAt(0.0, QColor(0x8A, 0x92, 0x9E));
        cap.setColorAt(1.0, QColor(0x16, 0x18, 0x1C));
        painter.setPen(QPen(QColor(0x0E, 0x10, 0x13), 1.5));
        painter.setBrush(cap);
        painter.drawEllipse(centre, r, r);
        painter.setPen(QPen(kPale, 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(centre, centre + QPointF(0, -r * 0.75));
    };
    knob(QPointF(body.right() - 26, body.top() + 26), 15);

    painter.setPen(QPen(QColor(0x0E, 0x10, 0x13), 1.5));
    painter.setBrush(QColor(0x22, 0x25, 0x2B));
    painter.drawEllipse(QPointF(body.left() + 118, body.bottom() - 15), 6, 6);
}

void drawTitle(QPainter& painter, int language) {
    const QPointF origin(36, 118);
    painter.setPen(Qt::white);
    const QFont name = makeFont(66, true);
    painter.setFont(name);
    painter.drawText(origin, QStringLiteral("Tovel"));
    // Measured with the same font, so the badge follows the name whatever width the font gives it.
    const qreal nameWidth = QFontMetricsF(name).horizontalAdvance(QStringLiteral("Tovel"));

    // "CPS" on an accent badge after the product name.
    const QFont badgeFont = makeFont(15, true, 1.5);
    // The badge spans 42 to 18 pixels above the name's baseline: y 76..100 for origin y 118.
    const QRectF badge(origin.x() + nameWidth + 12, origin.y() - 42, 50, 24);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    painter.drawRoundedRect(badge, 5, 5);
    painter.setPen(Qt::white);
    painter.setFont(badgeFont);
    painter.drawText(badge, Qt::AlignCenter, QStringLiteral("CPS"));

    painter.setPen(kSteel);
    painter.setFont(makeFont(15, true, 7));
    painter.drawText(QPointF(origin.x() + 3, origin.y() + 30), QStringLiteral("KORVE"));

    painter.setPen(QPen(kAccent, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(origin.x() + 3, origin.y() + 46), QPointF(origin.x() + 63, origin.y() + 46));

    painter.setPen(kPale);
    // The Chinese subtitle fits one 17 px line; the English one is set in two 15 px lines, 20 px
    // apart.
    if (language == kChinese) {
        painter.setFont(makeFont(17));
        painter.drawText(QPointF(origin.x() + 2, origin.y() + 78), QStringLiteral("车载 10 米 / CB 电台写频软件"));
    } else {
        painter.setFont(makeFont(15));
        painter.drawText(QPointF(origin.x() + 2, origin.y() + 76),
                         QStringLiteral("Programming software for 10 m / CB"));
        painter.drawText(QPointF(origin.x() + 2, origin.y() + 96), QStringLiteral("mobile transceivers"));
    }
}

void drawFooter(QPainter& painter, int language) {
    QColor rule = kPale;
    rule.setAlpha(45);
    painter.setPen(QPen(rule, 1));
    painter.drawLine(QPointF(36, kHeight - 38), QPointF(kWidth - 36, kHeight - 38));
    QColor text = kPale;
    text.setAlpha(190);
    painter.setPen(text);
    painter.setFont(makeFont(11));
    const QRectF line(36, kHeight - 32, kWidth - 72, 20);
    // Both labels share one rectangle, one aligned left and one right.
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                     language == kChinese ? QStringLiteral("版本 1.02") : QStringLiteral("Version 1.02"));
    painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("25.615 – 30.105 MHz  ·  AM / FM"));
}

}  // namespace

QImage drawSplash(int language) {
    // A new QImage's pixels are not initialised; drawSky fills the whole canvas with an opaque
    // gradient, so it must stay the first layer.
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    drawSky(painter);
    const QRectF radio(300, 150, 152, 64);
    // The waves spread from 4 px below the radio's top centre, (376, 154).
    drawWaves(painter, QPointF(radio.center().x(), radio.top() + 4));
    drawRadio(painter, radio);
    drawTitle(painter, language);
    drawFooter(painter, language);
    return image;
}

}  // namespace tovel::pictures
