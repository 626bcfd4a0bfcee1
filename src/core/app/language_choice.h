#pragma once
// The language dialog's choice: entry 0 English, entry 1 Chinese.
#include "app/startup.h"

namespace tovel {

// The entry the language dialog selects when it opens (UI language - 1; a
// language number without an entry selects outside the list).
inline int languageEntryOf(const Settings& settings) { return settings.uiLanguage - 1; }

// OK in the language dialog. When entry + 1 differs from the UI language, the
// old number goes to captionLanguage (so the main window notices the change),
// the UI language becomes entry + 1 and the language file follows it
// ("chinese.ini" for 2, "english.ini" otherwise). "CurrentLanguage" in
// mysetup.ini is written with the UI language in every case. Returns whether
// the language changed.
bool chooseLanguage(Settings& settings, int entry);

}  // namespace tovel
