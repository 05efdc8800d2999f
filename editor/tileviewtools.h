#pragma once

#include "viewtool.h"

#include <QObject>

#include <functional>

class CellGrid;
class QKeyEvent;

// Hands the tile view's pointer and key events to the current tool. A left press, drag
// and release go to the current tool, or to the picking tool while Alt is held; any
// other button's release sets a selection corner and a move over a cell is shown, in
// every tool.
class TileViewTools : public QObject {
    Q_OBJECT

public:
    struct Handlers {
        std::function<void(int index)> corner;
        std::function<void(int index)> pointed;
    };

    TileViewTools(CellGrid& view, Handlers handlers, QObject* parent = nullptr);

    ViewTool* current() const { return current_; }
    // The current tool ends what it holds and `tool` takes its place.
    void setCurrent(ViewTool& tool);
    // The tool of Alt with the left button, whatever the current one.
    void setPickingTool(ViewTool* tool) { picking_ = tool; }

    // The view's events, as the view tells them.
    void press(int index, Qt::MouseButton button);
    void drag(int index, Qt::MouseButton button);
    void release(int index, Qt::MouseButton button);
    void move(int index);
    // Whether the current tool took the key.
    bool key(const QKeyEvent& key);

protected:
    // The pointer leaving the view is a hover over no cell: the preview goes.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CellEvent eventAt(int index, Qt::MouseButton button) const;
    // The picking tool while Alt is held, else the current one.
    ViewTool* toolForModifiers() const;
    // The tool a left-button event goes to: the one its press chose, else as the keys
    // held choose.
    ViewTool* leftTool() const;

    CellGrid& view_;
    Handlers handlers_;
    ViewTool* current_ = nullptr;
    ViewTool* picking_ = nullptr;
    // The tool of the stroke under way, from its press to its release.
    ViewTool* strokeTool_ = nullptr;
};
