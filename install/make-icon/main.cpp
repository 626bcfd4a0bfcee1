// tovel-make-icon: the application icon, as a scalable SVG and as PNG files
// in the sizes of the desktop's icon theme, both drawn from one list of
// shapes on a 256-unit square.
//
//   tovel-make-icon DIR    writes DIR/tovel-cps.svg and DIR/<n>x<n>/tovel-cps.png
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <vector>

namespace {

constexpr double kCanvas = 256.0;

// A filled shape: a rounded rectangle (radius 0 for a plain one) or a line.
struct Shape {
    enum Kind { Box, Line } kind;
    double x, y, w, h;  // Line: from (x, y) to (w, h)
    double radius;      // Box: corner radius; Line: stroke width
    const char* colour;
};

// A mobile radio: dark body, green display with a channel number, a knob,
// and the antenna on a blue tile.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> list{
        {Shape::Box, 8, 8, 240, 240, 48, "#1d4e89"},     // tile
        {Shape::Line, 196, 92, 220, 24, 10, "#e8eef6"},  // antenna
        {Shape::Box, 28, 92, 200, 124, 20, "#20252b"},   // body
        {Shape::Box, 44, 112, 110, 48, 8, "#7fd858"},    // display
        {Shape::Box, 58, 124, 10, 24, 2, "#1b3a12"},     // channel digits
        {Shape::Box, 76, 124, 10, 24, 2, "#1b3a12"},
        {Shape::Box, 94, 124, 10, 24, 2, "#1b3a12"},
        {Shape::Box, 166, 112, 46, 46, 23, "#c9ced6"},   // knob
        {Shape::Box, 44, 176, 168, 20, 6, "#3a4149"},    // button row
    };
    return list;
}

QString svgText() {
    QString svg = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                                 "viewBox=\"0 0 256 256\">\n");
    for (const Shape& s : shapes()) {
        if (s.kind == Shape::Box)
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"%6\"/>\n")
                       .arg(s.x).arg(s.y).arg(s.w).arg(s.h).arg(s.radius).arg(QLatin1String(s.colour));
        else
            svg += QStringLiteral("  <line x1=\"%1\" y1=\"%2\" x2=\"%3\" y2=\"%4\" stroke=\"%5\" "
                                  "stroke-width=\"%6\" stroke-linecap=\"round\"/>\n")
                       .arg(s.x).arg(s.y).arg(s.w).arg(s.h).arg(QLatin1String(s.colour)).arg(s.radius);
    }
    return svg + QStringLiteral("</svg>\n");
}

QImage render(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / kCanvas, size / kCanvas);
    for (const Shape& s : shapes()) {
        const QColor colour(QLatin1String(s.colour));
        if (s.kind == Shape::Box) {
            QPainterPath path;
            path.addRoundedRect(QRectF(s.x, s.y, s.w, s.h), s.radius, s.radius);
            painter.fillPath(path, colour);
        } else {
            painter.setPen(QPen(colour, s.radius, Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(QPointF(s.x, s.y), QPointF(s.w, s.h));
        }
    }
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tovel-make-icon DIR\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    QFile svg(dir.filePath(QStringLiteral("tovel-cps.svg")));
    if (!dir.mkpath(QStringLiteral(".")) || !svg.open(QIODevice::WriteOnly) || svg.write(svgText().toUtf8()) < 0) {
        std::fprintf(stderr, "tovel-make-icon: cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString sub = QStringLiteral("%1x%1").arg(size);
        const QString file = dir.filePath(sub + QStringLiteral("/tovel-cps.png"));
        if (!dir.mkpath(sub) || !render(size).save(file, "PNG")) {
            std::fprintf(stderr, "tovel-make-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
