#pragma once

#include <QImage>
#include <QRect>
#include <QWidget>

#include <optional>

// A picture of one pixel a cell drawn at a scale, without smoothing, with two cell
// rectangles outlined over it: a view and a selection. A press or a drag with the left
// button points at cells; the wheel asks for a zoom.
class OverviewCanvas : public QWidget {
    Q_OBJECT

public:
    explicit OverviewCanvas(QWidget* parent = nullptr);

    // The picture shares the pixels it was made over: after they change, repaint the
    // cells with `cellsChanged`.
    void setPicture(const QImage& picture);
    void cellsChanged(const QRect& cells);
    const QImage& picture() const { return picture_; }

    // Pixels a cell; the canvas takes the size of the picture at that scale.
    void setScale(double pixelsPerCell);
    double scale() const { return scale_; }

    void setViewCells(const QRect& cells);
    void setSelectedCells(const std::optional<QRect>& cells);
    const QRect& viewCells() const { return viewCells_; }
    const std::optional<QRect>& selectedCells() const { return selectedCells_; }

    // The canvas pixels that cover a rectangle of cells, and the cell under a point.
    QRect areaOf(const QRect& cells) const;
    QPoint cellAt(const QPoint& point) const;

signals:
    void cellPointed(int x, int y);
    // Wheel steps: positive away from the user.
    void zoomAsked(int steps);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void point(const QPoint& at);

    QImage picture_;
    double scale_ = 1;
    QRect viewCells_;
    std::optional<QRect> selectedCells_;
    int wheelEighths_ = 0;
};
