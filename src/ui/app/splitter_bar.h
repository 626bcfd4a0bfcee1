#pragma once
// CommandMove: the thin bar at the right edge of the navigation pane. While
// the mouse button is held on it, every move reports the pointer's position
// on the bar; the main window decides whether the pane follows.
#include <QFrame>
#include <functional>

namespace tovel {

class SplitterBar : public QFrame {
public:
    explicit SplitterBar(QWidget* parent = nullptr);

    bool moving() const { return moving_; }  // moveTree
    std::function<void(int x)> dragged;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool moving_ = false;
};

}  // namespace tovel
