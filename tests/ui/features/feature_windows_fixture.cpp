/*
 * Builds the world for the feature-window tests: a temporary english.ini whose texts are E and
 * their id, a LanguageTable read from it, a Messenger on the scripted prompt, a new document from
 * defaults, and then the channel store and editing state. These are created in that order because
 * each takes the ones before it. Windows opened through the fixture are deleted in its destructor,
 * and two helpers work drop-downs: one picks an entry with the mouse, the other lists the entries.
 */
#include "feature_windows_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <fstream>

#include "document/defaults.h"

namespace tovel::testing {
namespace {

// english.ini whose every text of the feature windows is "E" and its id.
void writeLanguageFile(const std::filesystem::path& file) {
    std::ofstream out(file);
    const std::pair<const char*, std::pair<int, int>> sections[] = {
        {"Msg", {9000, 9100}},          {"ChannelInfo", {14000, 14300}}, {"ChannelEdit", {15000, 15600}},
        {"Option", {16000, 16600}},     {"EMG", {20000, 20010}},         {"ScanSet", {26000, 26100}},
        {"ResetMode", {31000, 31010}}};
    for (const auto& [name, range] : sections) {
        out << "[" << name << "]\n";
        // Ids run from first to last inclusive, so [Msg] gets 101 entries and id 9023 reads E9023.
        for (int id = range.first; id <= range.second; ++id) out << id << "=E" << id << "\n";
    }
}

}  // namespace

FeatureWindows::FeatureWindows() {
    const std::filesystem::path languageFolder = folder.path().toStdString();
    writeLanguageFile(languageFolder / "english.ini");
    texts = std::make_unique<LanguageTable>(languageFolder, "english.ini");
    messages = std::make_unique<Messenger>(prompt, texts->lookup());
    // A fixed date gives applyDefaults the same input on every run.
    applyDefaults(session, CivilDate{2026, 12, 12});
    store = std::make_unique<ChannelStore>(session, *messages);
    editing = std::make_unique<FeatureEditing>(session, *store, *texts, *messages, settings);
}

FeatureWindows::~FeatureWindows() {
    // A window that is already deleted leaves a null QPointer, and deleting null does nothing.
    for (const QPointer<QWidget>& window : opened_) delete window.data();
}

void FeatureWindows::pickEntry(QComboBox* combo, int index) {
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    const QModelIndex entry = list->model()->index(index, 0);
    list->scrollTo(entry, QAbstractItemView::PositionAtCenter);
    QApplication::processEvents();  // the list scrolls before the entry is clicked
    // The click lands at mid-width of the viewport, on the vertical centre of the entry's row
    // after scrolling.
    const QPoint point(list->viewport()->width() / 2, list->visualRect(entry).center().y());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
    QApplication::processEvents();
}

QStringList FeatureWindows::entriesOf(const QComboBox* combo) const {
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
    return entries;
}

}  // namespace tovel::testing
