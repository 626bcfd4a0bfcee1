#pragma once
// The per-user settings store (the main window's position and size live
// there). Values are decimal texts under a section and a key; the platform
// keeps them per user, under the application title.
#include <optional>
#include <string>
#include <string_view>

namespace tovel {

class UserSettingsStore {
public:
    virtual ~UserSettingsStore() = default;
    // The stored text, nothing when the key was never written.
    virtual std::optional<std::string> read(std::string_view section, std::string_view key) const = 0;
    virtual void write(std::string_view section, std::string_view key, std::string_view value) = 0;
};

}  // namespace tovel
