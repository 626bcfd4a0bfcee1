/*
 * Builds a widget that compares the working document with another one. It shows a summary label,
 * one list row for each difference, and a Close button. lines() reads the row texts back from the
 * list in display order.
 */
#include "frm_compare.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/text_ids.h"
#include "window_helpers.h"

namespace tovel {

FrmCompare::FrmCompare(const LanguageTable& texts, const std::string& fileName,
                       const std::vector<Difference>& differences, QWidget* parent)
    : QWidget(parent) {
    // The caption text's %1 is replaced by fileName, so the other side is named in the window
    // title.
    setWindowTitle(LanguageText(texts, text_id::kCompareCaption).replace(QStringLiteral("%1"), qs(fileName)));
    auto* outer = new QVBoxLayout(this);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("Label1"));
    // An empty differences vector shows the "equal" text. Otherwise the count text is shown with
    // %1 set to the count, so 3 differences put "3" in its place.
    summary_->setText(differences.empty()
                          ? LanguageText(texts, text_id::kCompareEqual)
                          : LanguageText(texts, text_id::kCompareCount).replace(QStringLiteral("%1"),
                                                                                QString::number(differences.size())));
    outer->addWidget(summary_);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("List1"));
    for (const Difference& d : differences) list_->addItem(qs(d.line()));
    outer->addWidget(list_, 1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* closeButton = new QPushButton(LanguageText(texts, text_id::kButtonClose), this);
    closeButton->setObjectName(QStringLiteral("CommandClose"));
    // Inside an MDI area the parent widget is the QMdiSubWindow frame, so the frame is closed to
    // remove the whole child window. A standalone widget closes itself.
    connect(closeButton, &QPushButton::clicked, this, [this] {
        if (QWidget* frame = parentWidget(); frame && frame->inherits("QMdiSubWindow")) frame->close();
        else close();
    });
    row->addWidget(closeButton);
    outer->addLayout(row);
    resize(640, 420);
}

QStringList FrmCompare::lines() const {
    QStringList out;
    for (int i = 0; i < list_->count(); ++i) out << list_->item(i)->text();
    return out;
}

}  // namespace tovel
