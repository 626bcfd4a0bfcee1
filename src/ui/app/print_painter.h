#pragma once
// PrintPainter: lays a printout out on the pages of a printer or a PDF file
// and paints it. Every page carries a header with the document name and
// "page n of m"; each part starts on a new page; tables have ruled lines and
// a shaded heading row, and a table too long for the page continues on the
// next one under its headings again. Columns share the page width in
// proportion to their widest text; a text that still does not fit is cut with
// an ellipsis.
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QString>

#include <vector>

#include "features/print_layout.h"

class QPagedPaintDevice;
class QPainter;

namespace tovel {

class PrintPainter {
public:
    explicit PrintPainter(PrintLayout layout);

    // Paints every page. False when the device takes no painting (a file
    // that cannot be written, a printer that went away).
    bool paint(QPagedPaintDevice& device) const;

    // The pages the printout takes on that device.
    int pageCount(QPagedPaintDevice& device) const;

private:
    enum class Style { Body, Heading, TableTitle, SectionTitle, Header };
    struct TextItem {
        QRectF rect;
        QString text;
        int flags;
        Style style;
    };
    struct Page {
        std::vector<TextItem> texts;
        std::vector<QLineF> lines;
        std::vector<QRectF> shades;
    };
    class Pager;

    QFont font(Style style) const;
    qreal lineHeight(Style style, QPagedPaintDevice& device) const;
    std::vector<Page> layOut(QPagedPaintDevice& device) const;

    PrintLayout layout_;
    QFont base_;
};

}  // namespace tovel
