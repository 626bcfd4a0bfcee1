#pragma once
// tovel-cps --screenshots DIR: renders the main window and every dialog of the
// shell, in English and Chinese, in normal and factory mode, to PNG files.
#include <QString>

#include <filesystem>

namespace tovel {

// The Simplified Chinese font families installed; empty when there are none.
QStringList simplifiedChineseFamilies();

// Writes the pictures into folder; the language files and pictures come from
// programFolder. Nothing is written to the user's settings. Returns the exit status.
int runScreenshots(const QString& folder, const std::filesystem::path& programFolder);

}  // namespace tovel
