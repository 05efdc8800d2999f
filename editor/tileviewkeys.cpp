// The keys of the tile view: the arrows move the view by a cell, with Shift by a whole
// view; Home and End go to the terrain's left and right edges, with Ctrl to its top-left
// and bottom-right corners. The moves go through the scroll bars, which stop them at
// their ends.
#include "form1.h"

#include "cellgrid.h"

#include <QKeyEvent>
#include <QScrollBar>

bool Form1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == image1_ && event->type() == QEvent::KeyPress)
        return moveViewByKey(*static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(watched, event);
}

bool Form1::moveViewByKey(const QKeyEvent& key)
{
    const bool wholeView = key.modifiers() & Qt::ShiftModifier;
    const int across = wholeView ? settings_.viewColumns : 1;
    const int down = wholeView ? settings_.viewRows : 1;
    const bool corner = key.modifiers() & Qt::ControlModifier;
    switch (key.key()) {
    case Qt::Key_Left:
        hScroll1_->setValue(hScroll1_->value() - across);
        return true;
    case Qt::Key_Right:
        hScroll1_->setValue(hScroll1_->value() + across);
        return true;
    case Qt::Key_Up:
        vScroll1_->setValue(vScroll1_->value() - down);
        return true;
    case Qt::Key_Down:
        vScroll1_->setValue(vScroll1_->value() + down);
        return true;
    case Qt::Key_Home:
        hScroll1_->setValue(hScroll1_->minimum());
        if (corner)
            vScroll1_->setValue(vScroll1_->minimum());
        return true;
    case Qt::Key_End:
        hScroll1_->setValue(hScroll1_->maximum());
        if (corner)
            vScroll1_->setValue(vScroll1_->maximum());
        return true;
    default:
        return false;
    }
}
