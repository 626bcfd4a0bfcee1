#pragma once
// FrmEmbMsg, the embedded message: four lines of up to 16 characters that
// the radio carries. Each change of a line is stored at once. The boxes take
// no clipboard and no character above code 127; Enter moves on.
#include <QWidget>

#include <array>

#include "features/feature_editing.h"
#include "window_names.h"

class QLineEdit;
class QPushButton;

namespace tovel {

class FrmEmbMsg : public QWidget, public DocumentView {
    Q_OBJECT
public:
    explicit FrmEmbMsg(FeatureEditing& editing, QWidget* parent = nullptr);
    // The lines as the document now holds them.
    void showDocument() override;

private:
    void buildControls();
    void showLines();
    void Text1_Change(int i);

    FeatureEditing& editing_;
    std::array<QLineEdit*, 4> lines_{};  // Text1(0..3)
    QPushButton* close_ = nullptr;
    QPushButton* help_ = nullptr;
};

}  // namespace tovel
