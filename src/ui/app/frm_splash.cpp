/*
 * Shows a frameless start window whose picture depends on the UI language, centred on the primary
 * screen. It hands control to the main window when a single-shot 2000 ms timer fires or the
 * picture is pressed, whichever comes first. handedOver_ makes the main window appear once even if
 * both happen, and the window deletes itself on close.
 */
#include "frm_splash.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "program.h"
#include "window_helpers.h"

namespace tovel {

// Any language value other than kEnglish or kChinese gives an empty name, so no file is loaded and
// the empty frame is used.
QString frmSplash::pictureName(int uiLanguage) {
    if (uiLanguage == kEnglish) return QStringLiteral("StartE.jpg");
    if (uiLanguage == kChinese) return QStringLiteral("StartC.jpg");
    return {};
}

frmSplash::frmSplash(Program& program, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), program_(program) {
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
    logo_ = new QLabel(this);
    logo_->setObjectName(QStringLiteral("picLogo"));
    logo_->setAlignment(Qt::AlignCenter);
    logo_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(logo_);

    QPixmap picture;
    const QString name = pictureName(program.settings().uiLanguage);
    // The picture is looked up in the program folder; a missing or unreadable file leaves the
    // pixmap null.
    if (!name.isEmpty()) picture.load(qs((program.settings().programFolder / toStd(name)).string()));
    if (!picture.isNull()) logo_->setPixmap(picture);
    else logo_->setMinimumSize(480, 300);  // no picture: an empty frame for the same time
    logo_->setStyleSheet(QStringLiteral("QLabel#picLogo { background: #1d2b3a; }"));
    adjustSize();
    // Moving by the difference of the two centres places the window in the middle of the usable
    // screen area; with no primary screen it stays where Qt put it.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setSingleShot(true);
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, [this] { handOver(); });
    timer_->start(2000);
}

void frmSplash::handOver() {
    // A click and the timer can both arrive, so the second call returns here without showing the
    // main window twice.
    if (handedOver_) return;
    handedOver_ = true;
    timer_->stop();
    program_.showMainWindow();
    close();
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event) {
    if (watched == logo_ && event->type() == QEvent::MouseButtonPress) {
        handOver();
        // Returning true consumes the press so the label does not handle it further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tovel
