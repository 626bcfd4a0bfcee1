/*
 * Applies the language dialog's choice to the settings and writes the resulting UI language to
 * mysetup.ini on every call, so the file matches memory even when nothing changed.
 */
#include "app/language_choice.h"

#include <string>

#include "base/ini.h"

namespace tovel {

bool chooseLanguage(Settings& settings, int entry) {
    const int chosen = entry + 1;
    const bool changed = chosen != settings.uiLanguage;
    if (changed) {
        settings.captionLanguage = settings.uiLanguage;
        settings.uiLanguage = chosen;
        settings.languageFile = chosen == kChinese ? "chinese.ini" : "english.ini";
    }
    writeProfileString(settings.mySetupFile(), "language", "CurrentLanguage",
                       std::to_string(settings.uiLanguage));
    return changed;
}

}  // namespace tovel
