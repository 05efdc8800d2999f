#pragma once

#include <QRect>
#include <Qt>

class QKeyEvent;
class QPainter;

// A pointer event on a cell of a view, as a tool sees it.
struct CellEvent {
    // The view cell under the pointer.
    int index = -1;
    Qt::MouseButton button = Qt::NoButton;
    Qt::KeyboardModifiers modifiers;
};

// One way of editing through a cell view: it turns the view's pointer and key events
// into edits of the view's document, and draws what it is about to do over the view.
// The view hands each event to its current tool; a new tool is a new class, with no
// change to the windows.
class ViewTool {
public:
    virtual ~ViewTool() = default;

    virtual void press(const CellEvent&) {}
    // While the button of a press is held, the pointer entered another cell.
    virtual void drag(const CellEvent&) {}
    virtual void release(const CellEvent&) {}
    // The pointer moved over a cell.
    virtual void hover(const CellEvent&) {}
    // A key while the view has the focus; whether the tool took it.
    virtual bool key(const QKeyEvent&) { return false; }
    // The tool stops being the current one: it ends what it holds, such as a stroke.
    virtual void deactivate() {}

    // Draws the tool's preview over the view, in the view's pixels, and tells the
    // rectangle it outlines: the preview lies within 4 pixels inside its edges, so that
    // the view repaints only that band when it moves.
    virtual void paintPreview(QPainter&) const {}
    virtual QRect previewRect() const { return {}; }
};
