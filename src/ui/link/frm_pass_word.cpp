#include "link/frm_pass_word.h"

namespace tovel {

// Stand-in until the window is built.
FrmPassWord::FrmPassWord(const LanguageTable&, const std::string& current, QWidget* parent)
    : QDialog(parent), password_(current) {
    setObjectName(QStringLiteral("FrmPassWord"));
}

void FrmPassWord::onOk() { accept(); }

}  // namespace tovel
