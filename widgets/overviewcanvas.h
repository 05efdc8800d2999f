#pragma once

#include "overviewscale.h"
#include "shrunkpicture.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <optional>

// A picture of one pixel a cell drawn at a scale, without smoothing, with two cell
// rectangles outlined over it: a view and a selection. Below one pixel a cell, each
// pixel is the mean colour of the cells on it. A press or a drag with the left button
// points at cells; the wheel asks for a zoom.
class OverviewCanvas : public QWidget {
    Q_OBJECT

public:
    explicit OverviewCanvas(QWidget* parent = nullptr);

    // The picture shares the pixels it was made over: after they change, repaint the
    // cells with `cellsChanged`, or all of them with `setPicture` again.
    void setPicture(const QImage& picture);
    void cellsChanged(const QRect& cells);
    const QImage& picture() const { return picture_; }

    // Pixels a cell; the canvas takes the size of the picture at that scale.
    void setScale(double pixelsPerCell);
    double scale() const { return scale_.pixelsPerCell(); }

    void setViewCells(const QRect& cells);
    void setSelectedCells(const std::optional<QRect>& cells);
    const QRect& viewCells() const { return viewCells_; }
    const std::optional<QRect>& selectedCells() const { return selectedCells_; }

    // The canvas pixels that cover a rectangle of cells, at least one, and the cell under
    // a point.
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
    // Takes the size of the picture at the scale and shrinks it where the scale asks.
    void layOut();
    // The rectangle outlined around cells: their area, grown to stay in sight when they
    // take only a few pixels.
    QRect outlineOf(const QRect& cells) const;
    void point(const QPoint& at);

    QImage picture_;
    core::OverviewScale scale_;
    core::ShrunkPicture shrunk_;
    // The shrunk picture's pixels, while the scale shrinks.
    QImage shrunkImage_;
    QRect viewCells_;
    std::optional<QRect> selectedCells_;
    int wheelEighths_ = 0;
};
