#include "link/frm_radio_info.h"

namespace tovel {

// Stand-in until the window is built.
FrmRadioInfo::FrmRadioInfo(const LanguageTable& texts, const RadioInfoRecord& record, QWidget* parent)
    : QWidget(parent), texts_(texts), record_(record) {
    setObjectName(QStringLiteral("FrmRadioInfo"));
}

void FrmRadioInfo::ShowByData() {}

}  // namespace tovel
