#pragma once
// FrmCompare: the differences between the working document and another
// document, memory image or backup, one line each (List1), with their number
// or "no differences" above them (Label1) and a Close button (CommandClose).
#include <QWidget>

#include <string>
#include <vector>

#include "base/language.h"
#include "document/document_diff.h"

class QLabel;
class QListWidget;

namespace tovel {

class FrmCompare : public QWidget {
    Q_OBJECT
public:
    // fileName names the other side in the caption; lines are its differences.
    FrmCompare(const LanguageTable& texts, const std::string& fileName, const std::vector<Difference>& differences,
               QWidget* parent = nullptr);

    QStringList lines() const;

private:
    QLabel* summary_ = nullptr;
    QListWidget* list_ = nullptr;
};

}  // namespace tovel
