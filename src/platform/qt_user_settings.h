#pragma once
// The per-user settings store on QSettings: kept per user under an
// organisation and the application title, in the platform's usual place.
#include <QSettings>
#include <QString>

#include "app/user_settings.h"

namespace tovel {

class QtUserSettings : public UserSettingsStore {
public:
    QtUserSettings(const QString& organisation, const QString& application);

    std::optional<std::string> read(std::string_view section, std::string_view key) const override;
    void write(std::string_view section, std::string_view key, std::string_view value) override;

    // Where the values live (a file on this platform).
    QString location() const { return settings_.fileName(); }

private:
    mutable QSettings settings_;
};

}  // namespace tovel
