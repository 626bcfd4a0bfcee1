/*
 * Moves the working document's channels out to a CSV file and back in, for menu commands that
 * receive the shared edit state. Both directions first commit whatever is still typed in the open
 * grid, so the file and the import plan see the document as the user last left it. An export
 * formats the channels with the session's band limits and writes them through a save file. An
 * import reads the whole file, has planImport build a plan, and only changes the store after the
 * preview dialog is accepted.
 */
#include "channels/channel_list_commands.h"

#include <QFile>
#include <QSaveFile>

#include "base/text_ids.h"
#include "channels/channel_csv.h"
#include "channels/channel_editing.h"
#include "channels/frm_comm_ch_info.h"
#include "channels/frm_import_preview.h"
#include "window_helpers.h"

namespace tovel {
namespace {

// Both directions offer only *.csv files; only a save proposes a file name, and an open starts
// with an empty one.
FileChoice listChoice(ChannelEditing& editing, FileMode mode) {
    return {mode, editing.messages.text(text_id::kCsvFileFilter) + " (*.csv)", "*.csv",
            mode == FileMode::Save ? "channels.csv" : ""};
}

// One message covers every read and write failure, with the path on a second line after the
// message text.
void showFileError(ChannelEditing& editing, const std::string& path) {
    editing.messages.showComposed(text_id::kCsvFileError,
                                  editing.messages.text(text_id::kCsvFileError) + "\n" + path, Buttons::Ok,
                                  Icon::Critical);
}

}  // namespace

void exportChannelList(ChannelEditing& editing, CsvFormat format) {
    // A value still typed in a grid cell would otherwise be missing from the exported file.
    if (FrmCommChInfo* grid = editing.grid.get()) grid->commitPendingEdit();
    const auto path = editing.messages.prompt().chooseFile(listChoice(editing, FileMode::Save));
    if (!path) return;
    const std::string csv = channelsToCsv(editing.session.working, format, editing.session.band);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // open, write or commit leaves any earlier file as it was and shows the error.
    QSaveFile file(qs(*path));
    if (!file.open(QIODevice::WriteOnly) || file.write(csv.data(), static_cast<qint64>(csv.size())) < 0 ||
        !file.commit())
        showFileError(editing, *path);
}

bool importChannelList(ChannelEditing& editing, QWidget* parent) {
    if (FrmCommChInfo* grid = editing.grid.get()) grid->commitPendingEdit();
    const auto path = editing.messages.prompt().chooseFile(listChoice(editing, FileMode::Open));
    if (!path) return false;
    QFile file(qs(*path));
    if (!file.open(QIODevice::ReadOnly)) {
        showFileError(editing, *path);
        return false;
    }
    const QByteArray text = file.readAll();
    const ImportPlan plan = planImport(std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                                       editing.session.working, editing.session.band);
    // A header that planImport cannot read ends the import here, before any preview and without
    // touching the document.
    if (!plan.readable) {
        editing.messages.show(text_id::kCsvUnknownHeader, Buttons::Ok, Icon::Exclamation);
        return false;
    }
    FrmImportPreview preview(plan, editing.messages, parent);
    if (preview.exec() != QDialog::Accepted) return false;
    // Every change goes through the store; the grid, if open, is then redrawn in full, because an
    // import may touch any row of the shown group.
    editing.store.ApplyImport(plan);
    if (FrmCommChInfo* grid = editing.grid.get()) grid->reShowAllGrid();
    return true;
}

}  // namespace tovel
