#pragma once
// FrmResetMode, the reset mode: the group and the channel the radio takes
// after a reset in E mode. Each choice is stored at once. The channel grid
// asks the open window to show its lists again (ReShowInit) when the groups
// in use or their names change.
#include <QWidget>

#include "features/feature_editing.h"
#include "window_names.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace tovel {

class FrmResetMode : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit FrmResetMode(FeatureEditing& editing, QWidget* parent = nullptr);

    // Fills the lists again and shows the stored values, bringing them in line
    // with the lists (see features/reset_mode.h).
    Q_INVOKABLE void ReShowInit();
    void showDocument() override { ReShowInit(); }

private:
    void buildControls();
    void ChangShowByLanguage();
    void showChannels();
    void Combo1_Click(int n);

    FeatureEditing& editing_;
    QComboBox* group_ = nullptr;    // Combo1(23): the E-mode group
    QComboBox* channel_ = nullptr;  // Combo1(24): the E-mode channel
    QLabel* groupLabel_ = nullptr;  // Label1(23)
    QLabel* channelLabel_ = nullptr;  // Label1(24)
    QPushButton* close_ = nullptr;
    QPushButton* help_ = nullptr;
};

}  // namespace tovel
