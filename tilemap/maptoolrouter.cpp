/*
 * Routes pointer and key input from the cell grid to the current tool, the corners or the picker.
 * Presses, drags and releases arrive as the grid's signals; movement, double-clicks, keys and
 * leaving the grid arrive through an event filter. Without a current tool nothing is passed on.
 * Once an event is handed on, the preview is refreshed, except after a press the picker takes.
 */
#include "maptoolrouter.h"

#include "cellgrid.h"
#include "tools/pickertool.h"
#include "viewtool.h"

#include <QKeyEvent>
#include <QMouseEvent>

MapToolRouter::MapToolRouter(CellGrid& grid, ViewTool& corners, ViewTool& picker, QObject* parent)
    : QObject(parent)
    , grid_(grid)
    , corners_(corners)
    , picker_(picker)
{
    connect(&grid_, &CellGrid::cellPressed, this, &MapToolRouter::press);
    connect(&grid_, &CellGrid::cellDragged, this, &MapToolRouter::drag);
    connect(&grid_, &CellGrid::cellReleased, this, &MapToolRouter::release);
    grid_.installEventFilter(this);
}

void MapToolRouter::setTool(ViewTool* tool)
{
    // Choosing the current tool again must not deactivate it, or it would drop what it holds.
    if (tool == tool_)
        return;
    if (tool_)
        tool_->deactivate();
    tool_ = tool;
    grid_.setPreviewTool(tool_);
}

void MapToolRouter::press(int index, Qt::MouseButton button)
{
    pressAt({index, button, grid_.pointerModifiers()});
}

void MapToolRouter::pressAt(const CellEvent& event)
{
    if (!tool_)
        return;
    // The picker is asked first: a press it takes reaches neither the corners nor the current
    // tool.
    if (PickerTool::takes(event)) {
        picker_.press(event);
        return;
    }
    // The corners see left presses too, and before the tool does; a right press stops with them.
    corners_.press(event);
    if (event.button != Qt::RightButton)
        tool_->press(event);
    grid_.updatePreview();
}

void MapToolRouter::drag(int index, Qt::MouseButton button)
{
    if (!tool_ || button == Qt::RightButton)
        return;
    tool_->drag({index, button, grid_.pointerModifiers()});
    grid_.updatePreview();
}

void MapToolRouter::release(int index, Qt::MouseButton button)
{
    if (!tool_)
        return;
    const CellEvent event{index, button, grid_.pointerModifiers()};
    (button == Qt::RightButton ? corners_ : *tool_).release(event);
    grid_.updatePreview();
}

void MapToolRouter::hover(const CellEvent& event)
{
    // Uses tool_ unchecked: eventFilter, the one caller, has already returned if there is none.
    corners_.hover(event);
    tool_->hover(event);
    grid_.updatePreview();
}

// The cells report the pressed cell while a button is held; a tool hovers over the cell
// under the pointer all the same. Two quick clicks are two presses.
bool MapToolRouter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &grid_ || !tool_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        hover({grid_.cellAt(mouse->position().toPoint()), Qt::NoButton, mouse->modifiers()});
        break;
    }
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // True only when no other button is down. A right double-click while the left button is
        // held gives left and right in buttons(), so it is not sent as a press.
        if (mouse->buttons() == mouse->button())
            pressAt({grid_.cellAt(mouse->position().toPoint()), mouse->button(), mouse->modifiers()});
        break;
    }
    case QEvent::KeyPress:
        // A key the tool uses ends here; any other goes on to the grid's usual handling.
        if (tool_->key(*static_cast<QKeyEvent*>(event))) {
            grid_.updatePreview();
            return true;
        }
        break;
    case QEvent::Leave:
        // The pointer is over no cell now, which -1 tells the tools.
        hover({-1, Qt::NoButton, Qt::NoModifier});
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
