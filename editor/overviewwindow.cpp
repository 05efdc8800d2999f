/*
 * Draws the whole terrain as a small picture, one pixel a cell, scaled on a canvas inside a scroll
 * area. The document's signals keep picture_ up to date while the window is visible; a hidden one
 * skips them and is redrawn whole by showWindow. Moves of the tile view or the selection lead to
 * showView, and a cell pointed on the canvas moves the tile view in turn. The window's place and
 * whether it is shown are kept in QSettings.
 */
#include "overviewwindow.h"

#include "editorsettings.h"
#include "terraindocument.h"
#include "meancolour.h"
#include "overviewcanvas.h"
#include "picture.h"
#include "tileview.h"
#include "viewselection.h"
#include "platform.h"
#include "windowplacement.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace {

constexpr QSize startSize(320, 320);
// Each wheel step zooms by a quarter, up to 8 pixels a cell, or to the fit where a small
// terrain fits larger.
constexpr double zoomFactor = 1.25;
constexpr double largestScale = 8;

// The overview's state is kept apart for each build, under its application title.
QSettings keptState(const EditorSettings& settings)
{
    return QSettings("Vardune", settings.applicationTitle);
}

} // namespace

OverviewWindow::OverviewWindow(QWidget& mainWindow, const QWidget& palette, const TerrainDocument& document, const EditorSettings& settings,
    platform::Platform& platform, TileView& view, const ViewSelection& selection)
    : QWidget(&mainWindow, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , mainWindow_(mainWindow)
    , palette_(palette)
    , document_(document)
    , settings_(settings)
    , platform_(platform)
    , view_(view)
    , selection_(selection)
    , picture_([&settings, &platform](std::int16_t texture) {
        // A texture's colour in the overview is the mean colour of its picture file.
        return core::meanColour(platform::pictureOf(platform::loadPicture(settings.texturePicture(platform.programFolder(), texture))));
    })
    , scrollArea_(new QScrollArea(this))
    , canvas_(new OverviewCanvas)
{
    setObjectName("Apercu");
    setWindowTitle("Aperçu");
    resize(startSize);
    scrollArea_->setObjectName("ApercuDefilement");
    scrollArea_->setFrameShape(QFrame::NoFrame);
    scrollArea_->setAlignment(Qt::AlignCenter);
    scrollArea_->setBackgroundRole(QPalette::Dark);
    scrollArea_->setWidget(canvas_);
    canvas_->setObjectName("ApercuTerrain");

    connect(&document_, &TerrainDocument::edited, this, &OverviewWindow::edited);
    connect(&document_, &TerrainDocument::cellPainted, this, &OverviewWindow::cellPainted);
    // A replaced terrain may have another size, so it is drawn anew and the zoom starts again from
    // the fit.
    connect(&document_, &TerrainDocument::replaced, this, [this] {
        if (isVisible())
            drawAll();
    });
    connect(&view, &TileView::moved, this, &OverviewWindow::showView);
    connect(&selection, &ViewSelection::moved, this, &OverviewWindow::showView);
    connect(canvas_, &OverviewCanvas::cellPointed, this, &OverviewWindow::moveViewTo);
    connect(canvas_, &OverviewCanvas::zoomAsked, this, &OverviewWindow::zoom);
}

void OverviewWindow::showWindow()
{
    drawAll();
    const QRect available = platform_.availableArea(mainWindow_);
    QSettings state = keptState(settings_);
    // Read before show(), because once the window is visible its move and resize events store new
    // places over this one.
    const QRect kept = state.value("apercu/place").toRect();
    if (kept.isValid()) {
        // The size is cut to the screen first; the position is corrected further down, once the
        // frame can be measured.
        resize(kept.size().boundedTo(available.size()));
        move(kept.topLeft());
    }
    show();
    // Only a shown window has its frame, which must lie whole on the screen.
    if (kept.isValid())
        moveFrameTo(this, keptOnScreen(frameOf(this), available).topLeft());
    else
        placeClearOf(this, {&mainWindow_, &palette_}, available);
    raise();
    state.setValue("apercu/shown", true);
    keepPlace();
    showView();
}

void OverviewWindow::showIfKeptShown()
{
    if (keptState(settings_).value("apercu/shown", false).toBool())
        showWindow();
}

void OverviewWindow::closeEvent(QCloseEvent* event)
{
    keptState(settings_).setValue("apercu/shown", false);
    QWidget::closeEvent(event);
}

void OverviewWindow::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    keepPlace();
}

void OverviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scrollArea_->setGeometry(rect());
    applyScale();
    keepPlace();
}

void OverviewWindow::keepPlace() const
{
    // Sizes and positions set before the window is shown must not replace the place kept from last
    // time. pos() includes the window's frame and size() does not, which is just what move() and
    // resize() take in showWindow.
    if (isVisible())
        keptState(settings_).setValue("apercu/place", QRect(pos(), size()));
}

void OverviewWindow::drawAll()
{
    picture_.draw(document_.terrain());
    // The image shares the picture's pixels: an edit redraws them in place.
    image_ = QImage(reinterpret_cast<const uchar*>(picture_.pixels()), picture_.width(), picture_.height(),
        picture_.width() * int(sizeof(std::uint32_t)), QImage::Format_RGB32);
    canvas_->setPicture(image_);
    // A terrain drawn anew, of another size maybe, is shown whole.
    zoomSteps_ = 0;
    applyScale();
}

void OverviewWindow::texturesReplaced()
{
    // The colours come from the old pictures, so they are dropped even while the window is hidden;
    // otherwise the next drawing could still use them.
    picture_.forgetColours();
    if (isVisible()) {
        // While the window is visible, each change of size goes through drawAll, so the size still
        // matches image_ and the zoom can stay.
        picture_.draw(document_.terrain());
        canvas_->setPicture(image_);
    }
}

// A hidden overview is drawn whole when it is shown again.
void OverviewWindow::edited(const core::TerrainEdit& edit)
{
    if (!isVisible())
        return;
    // A new size needs a new image and a new fit; other edits redraw only the rectangle that
    // update returns.
    if (edit.changesSize()) {
        drawAll();
        return;
    }
    const core::TerrainEdit::Rectangle drawn = picture_.update(document_.terrain(), edit);
    canvas_->cellsChanged(QRect(drawn.left, drawn.top, drawn.width, drawn.height));
}

void OverviewWindow::cellPainted(int x, int y)
{
    if (!isVisible())
        return;
    if (picture_.updateCell(document_.terrain(), x, y))
        canvas_->cellsChanged(QRect(x, y, 1, 1));
}

// The scale at which the whole terrain fits, in pixels a cell. With room for 320 × 320 and a
// terrain of 100 × 50 it is the smaller of 3.2 and 6.4, so 3.2. The room is measured as if no
// scroll bars were shown, so their coming and going does not change the fit. An empty picture
// gives 1, which avoids a division by zero.
double OverviewWindow::fittingScale() const
{
    const QSize room = scrollArea_->maximumViewportSize();
    if (picture_.width() == 0 || picture_.height() == 0)
        return 1;
    return std::min(double(room.width()) / picture_.width(), double(room.height()) / picture_.height());
}

void OverviewWindow::zoom(int steps)
{
    // Step 0 is the fit, so zooming out stops there; applyScale sets the upper limit.
    zoomSteps_ = std::max(0, zoomSteps_ + steps);
    applyScale();
}

void OverviewWindow::applyScale()
{
    // With a fit of 3.2 the largest scale is 8, and log(2.5) / log(1.25) is about 4.1, so 5 steps
    // are allowed: the fourth gives about 7.8 and the fifth, 9.8, is cut to 8. With a fit of 32
    // the largest scale is 32 too, which leaves no steps. The 1e-9 keeps a rounding error from
    // adding a step when the ratio is an exact power of 1.25.
    const double fitting = fittingScale();
    const double largest = std::max(largestScale, fitting);
    // The last step stops at the largest scale.
    const int mostSteps = int(std::ceil(std::log(largest / fitting) / std::log(zoomFactor) - 1e-9));
    // Surplus steps are dropped, not just ignored, so the first step back out takes effect at
    // once. A resize can lower the limit too.
    zoomSteps_ = std::min(zoomSteps_, mostSteps);
    canvas_->setScale(std::min(largest, fitting * std::pow(zoomFactor, zoomSteps_)));
    showView();
}

void OverviewWindow::showView()
{
    const QRect view(view_.origin().leftColumn, view_.origin().topRow, settings_.viewColumns, settings_.viewRows);
    canvas_->setViewCells(view);
    canvas_->setSelectedCells(selection_.selectedCells());
    const QRect area = canvas_->areaOf(view);
    // The margins are half the area plus 8, so the whole outline of the view comes into sight with
    // a little space around it, not just its centre. An area of 64 × 48 gives margins of 40 and
    // 32.
    scrollArea_->ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + 8, area.height() / 2 + 8);
}

// The view is centred on the cell pointed, as far as the scroll bars go.
void OverviewWindow::moveViewTo(int x, int y)
{
    // Nothing is redrawn here: the view's moved signal leads back to showView.
    view_.centreOn(x, y);
}
