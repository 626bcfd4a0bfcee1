#pragma once
// The link's questions in the desktop program: message boxes through the
// program's prompt, and the password dialog FrmPassWord over whatever window
// is up (the progress window during a transfer).
#include "link/link_prompts.h"

class QWidget;

namespace tovel {

class LanguageTable;

class DesktopLinkDecisions : public LinkPrompts {
public:
    DesktopLinkDecisions(Messenger& messenger, const LanguageTable& texts) : LinkPrompts(messenger), texts_(texts) {}

    // The window the password dialog opens over when no modal window is up.
    void setParentWindow(QWidget* window) { parent_ = window; }

    std::optional<std::string> password(const std::string& current) override;

private:
    const LanguageTable& texts_;
    QWidget* parent_ = nullptr;
};

}  // namespace tovel
