#pragma once
// Which code page the program reads the radio's and the documents' texts in.
// mysetup.ini may name one ([text] codepage=gbk|cp1252|latin1|utf-8); without
// it the code page follows the user-interface language: GBK for Chinese,
// Windows-1252 for English (what a PC of that language writes).
#include <filesystem>
#include <optional>

#include "app/startup.h"
#include "base/text_code_page.h"

namespace tovel {

inline constexpr const char* kTextSection = "text";
inline constexpr const char* kCodePageKey = "codepage";

// The code page named in the settings file; nothing when the key is missing
// or names no code page the program knows.
std::optional<TextCodePage> readTextCodePageSetting(const std::filesystem::path& mySetupFile);

// GBK for Chinese, Windows-1252 for every other language.
TextCodePage codePageOfLanguage(int uiLanguage);

// The code page in use: the one set, else the language's.
TextCodePage textCodePageOf(const Settings& settings);

// The Settings menu's choice: a code page, or nothing for "follow the
// language" (the key is removed). Stored in the settings and in mysetup.ini;
// false when the file could not be written (the choice holds for this run).
bool chooseTextCodePage(Settings& settings, std::optional<TextCodePage> codePage);

// The code page of a program without the desktop program's settings (the
// command-line tool): the one set in mysetup.ini, else that of the language
// the desktop program would take (mysetup.ini's CurrentLanguage, else the locale).
TextCodePage textCodePageForTools(const std::filesystem::path& mySetupFile, const Environment& environment);

}  // namespace tovel
