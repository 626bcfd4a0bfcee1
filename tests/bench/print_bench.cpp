// print_bench: how long the program takes to write the PDF of a document with
// all 529 channels in use (every group in use, every channel with tones), in
// English from the staged language files: the printout's content and the
// painting into the file together. Prints the median and the maximum over the
// repeats, in milliseconds, and the pages written.
//
// usage: print_bench [REPEATS]     (default 10 rounds)
#include <QApplication>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/print_painter.h"
#include "base/language.h"
#include "base/text.h"
#include "bench/bench_figures.h"
#include "document/channel_table.h"
#include "features/print_layout.h"

namespace {

using namespace tovel;
using Clock = std::chrono::steady_clock;

// Every group in use, every channel with tones and a shift.
void fillAllChannelsAndGroups(DocumentSession& session) {
    bench::fillAllChannels(session);
    session.working.record.groupValid.fill(1);
    for (int n = 1; n <= kMaxChannels; ++n)
        session.working.slots[n - 1].shiftDirection = static_cast<int16_t>(n % 3);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    LanguageTable texts(std::filesystem::path(TOVEL_PROGRAM_DIR) / "language", "english.ini");
    DocumentSession session;
    fillAllChannelsAndGroups(session);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("bench.pdf"));

    std::vector<double> ms;
    int pages = 0;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        const PrintLayout layout = printLayout(session, texts.lookup(), false);
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(14, 12, 14, 12), QPageLayout::Millimeter);
        const PrintPainter painter(layout);
        if (!painter.paint(writer)) {
            std::fprintf(stderr, "print_bench: cannot write %s\n", qPrintable(path));
            return 1;
        }
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        pages = painter.pageCount(writer);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("PDF of 529 channels (%d pages, %lld bytes)  n=%-3zu median %8.2f ms   max %8.2f ms\n", pages,
                static_cast<long long>(QFile(path).size()), ms.size(), ms[ms.size() / 2], ms.back());
    return 0;
}
