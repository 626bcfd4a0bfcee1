/*
 * Builds the About dialog in code. An icon sits beside the title, version and description, with a
 * separator below them and a disclaimer next to the OK button. Every text comes from program.text
 * by id, and each widget gets an object name such as lblTitle or cmdOK.
 */
#include "frm_about.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/text_ids.h"
#include "icons.h"
#include "program.h"

namespace tovel {
namespace {

// The label wraps its text and is owned by parent.
QLabel* addLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setWordWrap(true);
    return label;
}

}  // namespace

frmAbout::frmAbout(Program& program, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(program.text(text_id::kAboutCaption));
    // The title bar shows no help button.
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    icon->setPixmap(radioPicture(72));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    QLabel* title = addLabel(this, "lblTitle", program.text(text_id::kAboutTitle));
    QFont big = title->font();
    // Scaling the label's own font keeps the platform's family and default size as the base: 1.5
    // times larger, and bold.
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    title->setFont(big);
    QLabel* version = addLabel(this, "lblVersion", program.text(text_id::kAboutVersion));
    QLabel* description = addLabel(this, "lblDescription", program.text(text_id::kAboutDescription));
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    QLabel* disclaimer = addLabel(this, "lblDisclaimer", program.text(text_id::kAboutDisclaimer));
    // The disclaimer uses 0.9 times the default size.
    QFont small = disclaimer->font();
    small.setPointSizeF(small.pointSizeF() * 0.9);
    disclaimer->setFont(small);

    auto* ok = new QPushButton(program.text(text_id::kAboutOk), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // As the default button, OK also answers Enter; clicking it only accepts the dialog.
    ok->setDefault(true);
    ok->setMinimumWidth(90);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(title);
    text->addWidget(version);
    text->addSpacing(8);
    text->addWidget(description);
    text->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(12);
    // Stretch 1 gives the text column all the spare width next to the fixed icon.
    top->addLayout(text, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(disclaimer, 1);
    bottom->addSpacing(12);
    // The disclaimer takes the row's width, and the button sits at its bottom edge.
    bottom->addWidget(ok, 0, Qt::AlignBottom);
    auto* layout = new QVBoxLayout(this);
    // The top part takes any spare height, so the separator and bottom row stay at the foot of the
    // dialog.
    layout->addLayout(top, 1);
    layout->addWidget(line);
    layout->addLayout(bottom);
    // A minimum width of 460 keeps the word-wrapped labels from being squeezed narrower.
    setMinimumWidth(460);
}

}  // namespace tovel
