/*
 * Lays a PrintLayout out in two passes. The Pager walks the sections and tables and records each
 * page's texts, rules and shaded rectangles in device units. paint() then draws those records page
 * by page under a header. The layout depends on the device's size and resolution, so layOut runs
 * again for each device, and pageCount lays out exactly as paint does. Every font is a variant of
 * the one base font chosen in the constructor, and line heights come from point sizes.
 */
#include "print_painter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>

namespace tovel {
namespace {

// Body size in points; the other styles are offsets from it.
constexpr qreal kBodyPoints = 9;
const QColor kShade(232, 232, 232);

QString qs(const std::string& text) { return QString::fromStdString(text); }

// Returns at the first Han character, so a single Chinese character decides.
bool isChinese(const std::string& text) {
    for (const QChar c : qs(text))
        if (c.script() == QChar::Script_Han) return true;
    return false;
}

// Only section titles, table titles and headings are examined, not table cells.
bool holdsChinese(const PrintLayout& layout) {
    for (const PrintSection& section : layout.sections) {
        if (isChinese(section.title)) return true;
        for (const PrintTable& table : section.tables) {
            if (isChinese(table.title)) return true;
            for (const std::string& heading : table.headings)
                if (isChinese(heading)) return true;
        }
    }
    return false;
}

// A sans-serif Simplified Chinese face, the first such when there are several; empty when none is installed.
QString chineseSansFamily() {
    // Order of preference: a family with both "Sans" and "SC" in its name, then any with "Sans",
    // then the first listed. value(0) gives an empty string when the list is empty.
    const QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const QString& family : families)
        if (family.contains(QLatin1String("Sans")) && family.contains(QLatin1String("SC"))) return family;
    for (const QString& family : families)
        if (family.contains(QLatin1String("Sans"))) return family;
    return families.value(0);
}

}  // namespace

// Walks down the pages, starting a new one when the next row does not fit.
class PrintPainter::Pager {
public:
    // body_ refers into metrics_. metrics_ is declared before body_ and so is built first, and it
    // is never resized afterwards.
    Pager(const PrintPainter& owner, QPagedPaintDevice& device)
        : owner_(owner), device_(device), width_(device.width()), span_(width_), height_(device.height()),
          metrics_(fontMetrics(owner, device)), body_(metrics(Style::Body)) {
        // The header band is 2.2 header lines tall, which leaves room for the header text and for
        // the rule that paint() draws at 1.3 header lines.
        top_ = lineHeight(Style::Header) * 2.2;
        rowHeight_ = lineHeight(Style::Body) * 1.5;
        pad_ = body_.averageCharWidth() * 0.8;
        // The first page is made before any section, so page() always has a last element.
        newPage();
    }

    void section(const PrintSection& section, bool first) {
        // Each section after the first starts on a new page.
        if (!first) newPage();
        text(lineHeight(Style::SectionTitle) * 1.8, qs(section.title), Style::SectionTitle);
        const std::vector<PrintTable>& tables = section.tables;
        // A run is the longest stretch of consecutive narrow tables starting at i, and a wide
        // table is a run of one. Example: for the widths N, N, W, N the runs are [0,2), [2,3) and
        // [3,4).
        for (std::size_t i = 0; i < tables.size();) {
            std::size_t end = i + 1;
            while (tables[i].narrow && end < tables.size() && tables[end].narrow) ++end;
            // When the run cannot be placed side by side, only its first table is placed alone.
            // The next round then tries the run that starts after it.
            if (end - i > 1 && besideEachOther(tables, i, end)) {
                i = end;
                continue;
            }
            this->table(tables[i++]);
        }
    }

    std::vector<Page> take() { return std::move(pages_); }

private:
    static std::vector<QFontMetricsF> fontMetrics(const PrintPainter& owner, QPagedPaintDevice& device) {
        std::vector<QFontMetricsF> all;
        for (Style style : {Style::Body, Style::Heading, Style::TableTitle, Style::SectionTitle, Style::Header})
            all.emplace_back(owner.font(style), &device);
        return all;
    }

    const QFontMetricsF& metrics(Style style) const { return metrics_[static_cast<int>(style)]; }
    qreal lineHeight(Style style) const { return owner_.lineHeight(style, device_); }
    Page& page() { return pages_.back(); }
    bool fits(qreal height) const { return y_ + height <= height_; }
    bool atTop() const { return y_ <= top_; }

    void newPage() {
        pages_.emplace_back();
        y_ = top_;
    }

    qreal titleHeight(const PrintTable& table) const {
        // A table without a title takes no title height.
        return table.title.empty() ? 0 : lineHeight(Style::TableTitle) * 1.6;
    }
    qreal tableHeight(const PrintTable& table) const {
        // An empty table still takes one row, and the heading row adds one more. Example: 3 rows
        // and no title take 4 row heights plus the gap.
        const std::size_t rows = std::max<std::size_t>(table.rows.size(), 1);
        return titleHeight(table) + (rows + 1) * rowHeight_ + gap();
    }
    qreal gap() const { return rowHeight_ * 0.8; }

    // A run of narrow tables in two columns, split where the taller column is
    // shortest. False (nothing placed) when they do not fit on one page that way.
    bool besideEachOther(const std::vector<PrintTable>& tables, std::size_t first, std::size_t end) {
        std::vector<qreal> heights;
        for (std::size_t i = first; i < end; ++i) heights.push_back(tableHeight(tables[i]));
        // Tries each split k from 1 to n-1 and keeps the first with the lowest taller column.
        // Example: for heights 5, 3, 4, k=1 gives max(5,7)=7 and k=2 gives max(8,4)=8, so the
        // split is 1.
        std::size_t split = 1;
        qreal best = -1;
        for (std::size_t k = 1; k < heights.size(); ++k) {
            qreal left = 0, right = 0;
            for (std::size_t i = 0; i < heights.size(); ++i) (i < k ? left : right) += heights[i];
            if (best < 0 || std::max(left, right) < best) {
                best = std::max(left, right);
                split = k;
            }
        }
        // The taller column must fit on an empty page, from top_ to the bottom.
        if (best > height_ - top_) return false;
        if (!fits(best)) newPage();
        const qreal gutter = rowHeight_;
        const qreal half = (width_ - gutter) / 2;
        const qreal top = y_;
        span_ = half;
        for (std::size_t i = first; i < first + split; ++i) table(tables[i]);
        const qreal leftBottom = y_;
        // The right column starts at the same height as the left one.
        y_ = top;
        left_ = half + gutter;
        for (std::size_t i = first + split; i < end; ++i) table(tables[i]);
        // Placement continues below whichever column ends lower.
        y_ = std::max(y_, leftBottom);
        left_ = 0;
        // The full width is restored for the tables that follow.
        span_ = width_;
        return true;
    }

    void text(qreal height, const QString& text, Style style) {
        page().texts.push_back({QRectF(left_, y_, span_, height), text, Qt::AlignLeft | Qt::AlignVCenter, style});
        y_ += height;
    }

    // Column widths in proportion to the widest text of each column, filling the page width.
    std::vector<qreal> columnWidths(const PrintTable& table) const {
        const QFontMetricsF& bold = metrics(Style::Heading);
        std::vector<qreal> widths;
        // Headings are measured in bold and cells in the body font. Cells beyond the number of
        // headings are ignored.
        for (const std::string& heading : table.headings) widths.push_back(bold.horizontalAdvance(qs(heading)));
        for (const auto& row : table.rows)
            for (std::size_t c = 0; c < std::min(row.size(), widths.size()); ++c)
                widths[c] = std::max(widths[c], body_.horizontalAdvance(qs(row[c])));
        qreal sum = 0;
        // Padding is added on both sides before scaling, and the sum is taken over the padded
        // widths. Example: texts of 40 and 120 with a pad of 5 become 50 and 130, a sum of 180,
        // and on a span of 900 they become 250 and 650.
        for (qreal& w : widths) sum += (w += 2 * pad_);
        // A table without headings has no columns and nothing to divide.
        if (sum > 0)
            for (qreal& w : widths) w *= span_ / sum;
        return widths;
    }

    void row(const std::vector<std::string>& cells, const PrintTable& table, const std::vector<qreal>& widths,
             Style style) {
        const QFontMetricsF& font = metrics(style);
        qreal x = left_;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            const qreal inner = std::max<qreal>(0, widths[c] - 2 * pad_);
            // A missing cell prints empty, and a text wider than the inner width is cut at the
            // right with an ellipsis.
            const QString shown = c < cells.size() ? font.elidedText(qs(cells[c]), Qt::ElideRight, inner) : QString();
            // A column past the end of rightAligned is aligned left.
            const bool right = c < table.rightAligned.size() && table.rightAligned[c];
            page().texts.push_back({QRectF(x + pad_, y_, inner, rowHeight_), shown,
                                    static_cast<int>((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter), style});
            x += widths[c];
        }
        y_ += rowHeight_;
        // A rule is drawn under each row.
        page().lines.emplace_back(left_, y_, left_ + span_, y_);
    }

    // The heading row: shaded, with a rule above it.
    void headings(const PrintTable& table, const std::vector<qreal>& widths) {
        // Marks where this page's column rules begin.
        blockTop_ = y_;
        page().shades.emplace_back(left_, y_, span_, rowHeight_);
        page().lines.emplace_back(left_, y_, left_ + span_, y_);
        row(table.headings, table, widths, Style::Heading);
    }

    // The column rules of the rows placed on this page.
    void closeBlock(const std::vector<qreal>& widths) {
        qreal x = left_;
        // Draws a vertical rule at the left edge and after each column, from the heading row down
        // to the current row.
        page().lines.emplace_back(x, blockTop_, x, y_);
        for (qreal w : widths) {
            x += w;
            page().lines.emplace_back(x, blockTop_, x, y_);
        }
    }

    void table(const PrintTable& table) {
        const std::vector<qreal> widths = columnWidths(table);
        const qreal title = titleHeight(table);
        auto start = [&] {
            if (title > 0) text(title, qs(table.title), Style::TableTitle);
            headings(table, widths);
        };
        // The title, the headings and at least one row stay together.
        if (!fits(title + 2 * rowHeight_) && !atTop()) newPage();
        start();
        for (const auto& cells : table.rows) {
            // A row that does not fit closes the column rules on this page, then repeats the title
            // and headings on the next page.
            if (!fits(rowHeight_)) {
                closeBlock(widths);
                newPage();
                start();
            }
            row(cells, table, widths, Style::Body);
        }
        closeBlock(widths);
        y_ += gap();
    }

    const PrintPainter& owner_;
    QPagedPaintDevice& device_;
    qreal width_;
    qreal left_ = 0;  // the column tables are placed in
    // The width tables are placed in: the page width, or half of it minus the gutter when tables
    // stand side by side.
    qreal span_;
    qreal height_;
    std::vector<QFontMetricsF> metrics_;  // by style
    const QFontMetricsF& body_;
    // Where content starts, below the header band.
    qreal top_ = 0;
    qreal rowHeight_ = 0;
    qreal pad_ = 0;
    qreal y_ = 0;
    qreal blockTop_ = 0;
    std::vector<Page> pages_;
};

PrintPainter::PrintPainter(PrintLayout layout) : layout_(std::move(layout)) {
    // A plain sans-serif face; a printout with Chinese text takes a Chinese
    // face throughout, so both scripts stand on one baseline at one size.
    const QString chinese = holdsChinese(layout_) ? chineseSansFamily() : QString();
    // Without Chinese text, or without a Chinese face installed, the fixed family is requested.
    // The style hint lets a sans-serif face stand in when that family is not installed.
    base_ = QFont(chinese.isEmpty() ? QStringLiteral("DejaVu Sans") : chinese);
    base_.setStyleHint(QFont::SansSerif);
    base_.setPointSizeF(kBodyPoints);
}

QFont PrintPainter::font(Style style) const {
    QFont font = base_;
    switch (style) {
        case Style::Body: break;
        case Style::Heading: font.setBold(true); break;
        case Style::TableTitle:
            font.setBold(true);
            // With a body of 9 points, this makes table titles 10.5 points, section titles 14
            // points and the header 8 points.
            font.setPointSizeF(kBodyPoints + 1.5);
            break;
        case Style::SectionTitle:
            font.setBold(true);
            font.setPointSizeF(kBodyPoints + 5);
            break;
        case Style::Header: font.setPointSizeF(kBodyPoints - 1); break;
    }
    return font;
}

// From the font's size, not its line spacing: a Chinese face spaces its lines
// wider, and the pages keep their rows per page in both languages.
qreal PrintPainter::lineHeight(Style style, QPagedPaintDevice& device) const {
    // Example: at 600 dpi a 9-point body line is 9 × 600 / 72 × 1.2 = 90 device units.
    return font(style).pointSizeF() * device.logicalDpiY() / 72.0 * 1.2;
}

std::vector<PrintPainter::Page> PrintPainter::layOut(QPagedPaintDevice& device) const {
    Pager pager(*this, device);
    bool first = true;
    for (const PrintSection& section : layout_.sections) {
        pager.section(section, first);
        first = false;
    }
    return pager.take();
}

// Lays the whole printout out only to count its pages; nothing is painted.
int PrintPainter::pageCount(QPagedPaintDevice& device) const { return static_cast<int>(layOut(device).size()); }

bool PrintPainter::paint(QPagedPaintDevice& device) const {
    QPainter painter;
    // When begin() fails, nothing is laid out or painted.
    if (!painter.begin(&device)) return false;
    const std::vector<Page> pages = layOut(device);
    const int count = static_cast<int>(pages.size());
    const qreal width = device.width();
    const qreal headerHeight = lineHeight(Style::Header, device);
    QPen rule(Qt::black);
    rule.setWidthF(device.logicalDpiX() / 144.0);  // half a point
    for (int i = 0; i < count; ++i) {
        // The first page is open once begin() succeeds. Each further page must be requested, and a
        // refusal ends painting with false.
        if (i > 0 && !device.newPage()) return false;
        painter.setFont(font(Style::Header));
        const QRectF header(0, 0, width, headerHeight);
        painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, qs(layout_.documentName));
        painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, qs(pageNumberText(layout_.pageOfText, i + 1, count)));
        painter.setPen(rule);
        // This rule lies within the band of 2.2 header lines that top_ keeps free.
        painter.drawLine(QLineF(0, headerHeight * 1.3, width, headerHeight * 1.3));

        const Page& page = pages[i];
        // The header font is still set, so the font changes only when an item's style differs from
        // the one in place.
        Style shownStyle = Style::Header;
        // Shades go first, so the rules and texts are drawn over them.
        for (const QRectF& shade : page.shades) painter.fillRect(shade, kShade);
        painter.drawLines(page.lines.data(), static_cast<int>(page.lines.size()));
        for (const TextItem& item : page.texts) {
            if (item.style != shownStyle) painter.setFont(font(item.style));
            shownStyle = item.style;
            painter.drawText(item.rect, item.flags, item.text);
        }
    }
    // The result of end() tells whether the device finished the last page.
    return painter.end();
}

}  // namespace tovel
