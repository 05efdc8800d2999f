#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

class ViewTool;

// A control array of picture cells painted by one widget. Each cell has a place and
// size in pixels, a picture stretched to it without smoothing, an optional thin frame,
// a tooltip and a visibility; later cells lie over earlier ones. One rectangle outline
// can be drawn over the cells. A press and its release belong to the cell where the
// press began, as with separate controls; a drag in between also tells each cell it
// passes over, for strokes.
class CellGrid : public QWidget {
    Q_OBJECT

public:
    struct Cell {
        QRect rect;
        QImage picture;
        bool framed = false;
        bool visible = true;
        QString toolTip;
    };

    struct Outline {
        QRect rect;
        bool visible = false;
        QColor color = Qt::black;
        int width = 1;
        // Inverts what lies under the outline, so it shows on any picture.
        bool invert = false;
    };

    explicit CellGrid(QWidget* parent = nullptr);

    void setCellCount(int count);
    int cellCount() const { return int(cells_.size()); }
    const Cell& cell(int index) const { return cells_[std::size_t(index)]; }

    void setCellRect(int index, const QRect& rect);
    void setPicture(int index, const QImage& picture);
    void setFramed(int index, bool framed);
    void setCellVisible(int index, bool visible);
    void setToolTip(int index, const QString& toolTip) { cells_[std::size_t(index)].toolTip = toolTip; }

    // The owner lays the cells out so that together they cover the whole widget. While
    // each of them is visible and has an opaque picture, the widget is then opaque: a
    // repaint draws the cells only, not the widgets under it.
    void setCoversWidget(bool covers);

    const Outline& outline() const { return outline_; }
    void setOutline(const Outline& outline);

    // The topmost visible cell at a point of the widget, or -1.
    int cellAt(const QPoint& point) const;
    // The keyboard modifiers held at the last pointer event.
    Qt::KeyboardModifiers pointerModifiers() const { return pointerModifiers_; }

    // The tool whose preview is drawn over the cells and the outline; none by default.
    void setPreviewTool(const ViewTool* tool);
    // The tool's preview moved: repaints where it was and where it is.
    void updatePreview();

signals:
    void cellPressed(int index, Qt::MouseButton button);
    void cellReleased(int index, Qt::MouseButton button);
    // A press and a release on the same cell.
    void cellClicked(int index, Qt::MouseButton button);
    // The pointer moved over a cell; while a button is held, the cell of the press.
    void cellMoved(int index);
    // While the button of a press on a cell is held, the pointer entered another cell.
    // Every cell on the way from the last place is told in turn, however fast the
    // pointer went; the cell of the press is not told again until another came between.
    void cellDragged(int index, Qt::MouseButton button);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void updateCell(int index);
    // Whether a cell lets what lies under the widget show.
    static bool showsUnder(const Cell& cell);
    // A cell that did or did not show what lies under changed: the count follows, and
    // the widget's opacity with it.
    void recount(bool showedUnder, const Cell& cell);
    void updateOpacity();
    // The cells that may meet `area`, in index order.
    void cellsMeeting(const QRect& area, std::vector<int>& found) const;
    void buildIndex() const;
    // Tells the cells on the segment from the last dragged place to `to`.
    void dragTo(const QPoint& to);

    std::vector<Cell> cells_;
    // A uniform grid of buckets over the cells' bounds, each listing the cells that
    // meet it, so that painting and hit tests visit the cells near a place instead of
    // every cell. Built again on the first use after a cell moved.
    struct Index {
        bool valid = false;
        QRect bounds;
        int side = 64;
        int columns = 0;
        int rows = 0;
        std::vector<int> bucketStart; // columns × rows + 1 offsets into bucketCells
        std::vector<int> bucketCells;
    };
    mutable Index index_;
    mutable std::vector<int> found_;
    bool coversWidget_ = false;
    // The cells that let what lies under the widget show.
    int showingUnder_ = 0;
    Outline outline_;
    const ViewTool* previewTool_ = nullptr;
    QRect previewRect_;
    Qt::KeyboardModifiers pointerModifiers_;
    int pressedCell_ = -1;
    Qt::MouseButton pressedButton_ = Qt::NoButton;
    int draggedCell_ = -1;
    QPoint draggedPoint_;
};
