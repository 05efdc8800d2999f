#include "overviewcanvas.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPaintEvent>
#include <QRegion>

#include <vector>

namespace {

// Collects the areas that the canvas is asked to paint.
struct PaintedAreas : QObject {
    QRegion region;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// At scales that are no whole number, a changed cell is repainted wherever it is drawn.
TEST(OverviewCanvas, RepaintsEveryPixelOfAChangedCell)
{
    for (const double scale : {1.0, 1.009, 1.5, 2.7, 7.25}) {
        SCOPED_TRACE(scale);
        std::vector<std::uint32_t> pixels(40 * 30, 0xFF204060u);
        const QImage picture(reinterpret_cast<const uchar*>(pixels.data()), 40, 30, 40 * 4, QImage::Format_RGB32);
        OverviewCanvas canvas;
        canvas.setPicture(picture);
        canvas.setScale(scale);
        canvas.setViewCells(QRect(0, 0, 2, 2));
        canvas.show();
        // The first paint, of the whole canvas, is over before the changes.
        QCoreApplication::processEvents();
        const QImage before = canvas.grab().toImage();

        PaintedAreas painted;
        canvas.installEventFilter(&painted);
        for (const QPoint cell : {QPoint(17, 11), QPoint(39, 29), QPoint(25, 3)})
            pixels[std::size_t(cell.y() * 40 + cell.x())] = 0xFFFFFF00u;
        for (const QPoint cell : {QPoint(17, 11), QPoint(39, 29), QPoint(25, 3)})
            canvas.cellsChanged(QRect(cell, QSize(1, 1)));
        QCoreApplication::processEvents();
        canvas.removeEventFilter(&painted);
        const QImage after = canvas.grab().toImage();

        int changed = 0;
        for (int y = 0; y < after.height(); ++y)
            for (int x = 0; x < after.width(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y)) {
                    ++changed;
                    EXPECT_TRUE(painted.region.contains(QPoint(x, y))) << "pixel " << x << ", " << y;
                }
        EXPECT_GT(changed, 0);
    }
}

} // namespace
