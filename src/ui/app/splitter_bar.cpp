/*
 * Turns a left-button press, drag and release on the bar into calls of dragged, giving the
 * pointer's x in the bar's own coordinates.
 */
#include "splitter_bar.h"

#include <QMouseEvent>

namespace tovel {

SplitterBar::SplitterBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("CommandMove"));
    setCursor(Qt::SizeHorCursor);
    setFixedWidth(5);
    setFrameShape(QFrame::VLine);
    setFrameShadow(QFrame::Raised);
    setMouseTracking(true);
}

void SplitterBar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) moving_ = true;
}

void SplitterBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) moving_ = false;
}

void SplitterBar::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking delivers moves even with no button held, so moving_ filters out moves that
    // are not drags; with no dragged callback set, moves are ignored.
    if (moving_ && dragged) dragged(static_cast<int>(event->position().x()));
}

}  // namespace tovel
