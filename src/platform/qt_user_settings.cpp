/*
 * Keeps per-user values in a QSettings INI store, with each section and key joined as
 * "section/key".
 */
#include "qt_user_settings.h"

namespace tovel {
namespace {

QString keyPath(std::string_view section, std::string_view key) {
    return QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())) + "/" +
           QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

}  // namespace

QtUserSettings::QtUserSettings(const QString& organisation, const QString& application)
    : settings_(QSettings::IniFormat, QSettings::UserScope, organisation, application) {}

std::optional<std::string> QtUserSettings::read(std::string_view section, std::string_view key) const {
    QVariant value = settings_.value(keyPath(section, key));
    // An absent key gives nullopt, which is distinct from a key stored as an empty string.
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
}

void QtUserSettings::write(std::string_view section, std::string_view key, std::string_view value) {
    settings_.setValue(keyPath(section, key),
                       QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
    // sync() writes the change out at once instead of waiting for QSettings to do it later.
    settings_.sync();
}

}  // namespace tovel
