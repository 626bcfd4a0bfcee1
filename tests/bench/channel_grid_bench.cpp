// channel_grid_bench: how long the channel grid takes to show another group
// and to commit a typed receive frequency, on a document with all 529
// channels, with the channel editor open beside it (it follows every change).
// Each figure includes the repaint that follows. Prints the median and the
// maximum over the repeats, in milliseconds.
//
// usage: channel_grid_bench [REPEATS]     (default 30 rounds)
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_figures.h"
#include "base/language.h"
#include "app/startup.h"
#include "channels/channel_editing.h"
#include "document/channel_table.h"
#include "channels/frm_ch_info_edit.h"
#include "channels/frm_comm_ch_info.h"
#include "document/defaults.h"
#include "freq/frequency.h"

namespace {

using namespace tovel;
using bench::fillAllChannels;
using bench::timeOf;


void report(const char* what, std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-28s n=%-4zu median %7.3f ms   max %7.3f ms\n", what, ms.size(), ms[ms.size() / 2], ms.back());
}


void pressEnter(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(target, &press);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

    Settings settings;
    setFolders(settings, TOVEL_PROGRAM_DIR);
    LanguageTable texts(settings.languageFolder(), "english.ini");
    UnattendedPrompt prompt(Answer::Ok);
    Messenger messages(prompt, texts.lookup());
    DocumentSession session;
    applyDefaults(session, CivilDate{2026, 12, 12});
    fillAllChannels(session);
    ChannelStore store(session, messages);
    ChannelEditing editing(session, store, texts, messages, settings);

    auto* grid = new FrmCommChInfo(editing);
    grid->show();
    editing.showEditor();
    QApplication::processEvents();
    auto* groups = grid->findChild<QComboBox*>(QStringLiteral("Combo7"));
    auto* table = grid->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid1"));
    auto* rx = grid->findChild<QLineEdit*>(QStringLiteral("Text1"));

    // Every group after every other, the VFO and memory groups included.
    std::vector<double> switches;
    for (int round = 0; round < rounds; ++round)
        for (int g = 0; g < kGroupCount; ++g)
            switches.push_back(timeOf([&] { groups->setCurrentIndex((g * 4 + round) % kGroupCount); }));

    // Enter in the receive field of group 5: the value is stored, the row and
    // the editor redrawn, and the cursor moves on to the decode column.
    groups->setCurrentIndex(5);
    std::vector<double> commits;
    for (int round = 0; round < rounds; ++round) {
        for (int row = 1; row <= 40; row += 3) {
            table->setCurrentCell(row - 1, 1);
            rx->setText(QString::fromStdString(formatFixed(27.0 + 0.005 * ((round + row) % 200), 5)));
            commits.push_back(timeOf([&] { pressEnter(rx); }));
        }
    }
    std::printf("document: %d channels; %d rounds\n", session.working.count(), rounds);
    report("switch group", switches);
    report("commit receive frequency", commits);
    delete editing.editor.get();
    delete grid;
    return 0;
}
