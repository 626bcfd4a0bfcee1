#pragma once
// FrmBackups: the memory backups kept of reads and writes, newest first, with
// their time (local), operation and the radio's model in Table1. OK (or a
// double click) takes the selected backup; with no backup kept the window
// says so and OK is disabled.
#include <QDialog>

#include <optional>
#include <vector>

#include "link/memory_backups.h"

class QTableWidget;

namespace tovel {

class LanguageTable;

class FrmBackups : public QDialog {
    Q_OBJECT
public:
    FrmBackups(const LanguageTable& texts, std::vector<MemoryBackup> backups, QWidget* parent = nullptr);

    // The backup taken by OK; nothing before that.
    const std::optional<MemoryBackup>& chosen() const { return chosen_; }

private:
    void onOk();

    std::vector<MemoryBackup> backups_;
    QTableWidget* table_ = nullptr;
    std::optional<MemoryBackup> chosen_;
};

// A backup's UTC time text ("20261212T203000Z") in local time, "2026-12-12 21:30:00";
// the text itself when it is not such a time.
QString backupLocalTime(const std::string& utcText);

}  // namespace tovel
