/*
 * Routes the cell grid's pointer signals, and keys handed to key(), to the tools. A left press
 * fixes the tool of its stroke in strokeTool_, which then gets the drags and the release; hovers
 * and keys go to current_ even while Alt is held. Other buttons act only at their release, through
 * the corner handler. The preview is refreshed after a hover, a pointer leave or a key the tool
 * took.
 */
#include "tileviewtools.h"

#include "cellgrid.h"

#include <QEvent>

TileViewTools::TileViewTools(CellGrid& view, Handlers handlers, QObject* parent)
    : QObject(parent)
    , view_(view)
    , handlers_(std::move(handlers))
{
    connect(&view, &CellGrid::cellPressed, this, &TileViewTools::press);
    connect(&view, &CellGrid::cellDragged, this, &TileViewTools::drag);
    connect(&view, &CellGrid::cellReleased, this, &TileViewTools::release);
    connect(&view, &CellGrid::cellMoved, this, &TileViewTools::move);
    view.installEventFilter(this);
}

bool TileViewTools::eventFilter(QObject* watched, QEvent* event)
{
    // Index -1 is no cell, so the tool drops what it shows under the pointer. The event is only
    // observed: the view still receives it.
    if (watched == &view_ && event->type() == QEvent::Leave && current_) {
        current_->hover(eventAt(-1, Qt::NoButton));
        view_.updatePreview();
    }
    return QObject::eventFilter(watched, event);
}

void TileViewTools::setCurrent(ViewTool& tool)
{
    // Choosing the current tool again must not deactivate it, which would cut short a stroke under
    // way.
    if (current_ == &tool)
        return;
    if (current_)
        current_->deactivate();
    // A stroke under way ends with its tool; the rest of the drag is the new tool's.
    strokeTool_ = nullptr;
    current_ = &tool;
    view_.setPreviewTool(current_);
}

CellEvent TileViewTools::eventAt(int index, Qt::MouseButton button) const
{
    return CellEvent{index, button, view_.pointerModifiers()};
}

ViewTool* TileViewTools::toolForModifiers() const
{
    return picking_ && (view_.pointerModifiers() & Qt::AltModifier) ? picking_ : current_;
}

ViewTool* TileViewTools::leftTool() const
{
    return strokeTool_ ? strokeTool_ : toolForModifiers();
}

void TileViewTools::press(int index, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    // A stroke keeps the tool it began with, whatever the keys do on the way.
    strokeTool_ = toolForModifiers();
    if (strokeTool_)
        strokeTool_->press(eventAt(index, button));
}

void TileViewTools::drag(int index, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    if (ViewTool* tool = leftTool())
        tool->drag(eventAt(index, button));
}

void TileViewTools::release(int index, Qt::MouseButton button)
{
    if (button != Qt::LeftButton) {
        if (handlers_.corner)
            handlers_.corner(index);
        return;
    }
    // Read before strokeTool_ is cleared: if Alt was let go during the stroke, the release still
    // reaches the picking tool that got the press.
    ViewTool* tool = leftTool();
    strokeTool_ = nullptr;
    if (tool)
        tool->release(eventAt(index, button));
}

void TileViewTools::move(int index)
{
    if (current_)
        current_->hover(eventAt(index, Qt::NoButton));
    view_.updatePreview();
    if (handlers_.pointed)
        handlers_.pointed(index);
}

bool TileViewTools::key(const QKeyEvent& key)
{
    if (!current_ || !current_->key(key))
        return false;
    view_.updatePreview();
    return true;
}
