#pragma once
// FrmPassWord: the password dialog. Text1 shows "*" for every character and
// takes at most 4; it opens with the password given so far. OK keeps the text
// with trailing blanks dropped and cut at the first NUL; Cancel and the close
// box keep nothing.
#include <QDialog>

#include <string>

class QLineEdit;

namespace tovel {

class LanguageTable;

class FrmPassWord : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 4;

    FrmPassWord(const LanguageTable& texts, const std::string& current, QWidget* parent = nullptr);

    // What OK took (valid once the dialog was accepted).
    const std::string& password() const { return password_; }

private:
    void onOk();

    std::string password_;
    QLineEdit* text_ = nullptr;  // Text1
};

}  // namespace tovel
