#pragma once

#include <QObject>
#include <Qt>

class CellGrid;
class ViewTool;
struct CellEvent;

// Hands the map view's pointer and key events to the current tool: presses, drags and
// releases as the cells report them, the cell under the pointer as it moves, the
// second press of a double-click, and the keys while the view has the focus. The tool's
// preview is drawn over the view and follows each event. Whatever the tool, the right
// button sets the rectangle's corners, which also see the pointer move and every
// press, and a left press with Alt held picks the code under the pointer.
class MapToolRouter : public QObject {
    Q_OBJECT

public:
    MapToolRouter(CellGrid& grid, ViewTool& corners, ViewTool& picker, QObject* parent = nullptr);

    // The tool that gets the events from now on; the one before ends what it holds.
    void setTool(ViewTool* tool);
    ViewTool* tool() const { return tool_; }

    // A press of a button on a view cell, as the cells report it.
    void press(int index, Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drag(int index, Qt::MouseButton button);
    void release(int index, Qt::MouseButton button);

    void hover(const CellEvent& event);
    void pressAt(const CellEvent& event);

    CellGrid& grid_;
    ViewTool& corners_;
    ViewTool& picker_;
    ViewTool* tool_ = nullptr;
};
