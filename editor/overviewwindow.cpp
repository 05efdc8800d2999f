#include "overviewwindow.h"

#include "form1.h"
#include "form2.h"
#include "meancolour.h"
#include "overviewcanvas.h"
#include "picture.h"
#include "tileview.h"
#include "platform.h"
#include "windowplacement.h"

#include <QCloseEvent>
#include <QScrollArea>
#include <QScrollBar>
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
QSettings keptState(const Form1& form)
{
    return QSettings("Vardune", form.settings().applicationTitle);
}

} // namespace

OverviewWindow::OverviewWindow(Form1& form, platform::Platform& platform)
    : QWidget(&form, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , form_(form)
    , platform_(platform)
    , picture_([&form, &platform](std::int16_t texture) {
        return core::meanColour(platform::pictureOf(platform::loadPicture(form.settings().texturePicture(platform.programFolder(), texture))));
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

    const TerrainDocument& document = form.document();
    connect(&document, &TerrainDocument::edited, this, &OverviewWindow::edited);
    connect(&document, &TerrainDocument::cellPainted, this, &OverviewWindow::cellPainted);
    connect(&document, &TerrainDocument::replaced, this, [this] {
        if (isVisible())
            drawAll();
    });
    connect(&form.tiles(), &TileView::moved, this, &OverviewWindow::showView);
    connect(&form, &Form1::selectionMoved, this, &OverviewWindow::showView);
    connect(&form, &Form1::texturesReplaced, this, &OverviewWindow::texturesReplaced);
    connect(canvas_, &OverviewCanvas::cellPointed, this, &OverviewWindow::moveViewTo);
    connect(canvas_, &OverviewCanvas::zoomAsked, this, &OverviewWindow::zoom);
}

void OverviewWindow::showWindow()
{
    drawAll();
    const QRect available = platform_.availableArea(form_);
    QSettings state = keptState(form_);
    const QRect kept = state.value("apercu/place").toRect();
    if (kept.isValid()) {
        resize(kept.size().boundedTo(available.size()));
        move(kept.topLeft());
    }
    show();
    // Only a shown window has its frame, which must lie whole on the screen.
    if (kept.isValid())
        moveFrameTo(this, keptOnScreen(frameOf(this), available).topLeft());
    else
        placeClearOf(this, {&form_, form_.palette()}, available);
    raise();
    state.setValue("apercu/shown", true);
    keepPlace();
    showView();
}

void OverviewWindow::showIfKeptShown()
{
    if (keptState(form_).value("apercu/shown", false).toBool())
        showWindow();
}

void OverviewWindow::closeEvent(QCloseEvent* event)
{
    keptState(form_).setValue("apercu/shown", false);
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
    if (isVisible())
        keptState(form_).setValue("apercu/place", QRect(pos(), size()));
}

void OverviewWindow::drawAll()
{
    picture_.draw(form_.terrain());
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
    picture_.forgetColours();
    if (isVisible()) {
        picture_.draw(form_.terrain());
        canvas_->setPicture(image_);
    }
}

// A hidden overview is drawn whole when it is shown again.
void OverviewWindow::edited(const core::TerrainEdit& edit)
{
    if (!isVisible())
        return;
    if (edit.changesSize()) {
        drawAll();
        return;
    }
    const core::TerrainEdit::Rectangle drawn = picture_.update(form_.terrain(), edit);
    canvas_->cellsChanged(QRect(drawn.left, drawn.top, drawn.width, drawn.height));
}

void OverviewWindow::cellPainted(int x, int y)
{
    if (!isVisible())
        return;
    if (picture_.updateCell(form_.terrain(), x, y))
        canvas_->cellsChanged(QRect(x, y, 1, 1));
}

double OverviewWindow::fittingScale() const
{
    const QSize room = scrollArea_->maximumViewportSize();
    if (picture_.width() == 0 || picture_.height() == 0)
        return 1;
    return std::min(double(room.width()) / picture_.width(), double(room.height()) / picture_.height());
}

void OverviewWindow::zoom(int steps)
{
    zoomSteps_ = std::max(0, zoomSteps_ + steps);
    applyScale();
}

void OverviewWindow::applyScale()
{
    const double fitting = fittingScale();
    const double largest = std::max(largestScale, fitting);
    // The last step stops at the largest scale.
    const int mostSteps = int(std::ceil(std::log(largest / fitting) / std::log(zoomFactor) - 1e-9));
    zoomSteps_ = std::min(zoomSteps_, mostSteps);
    canvas_->setScale(std::min(largest, fitting * std::pow(zoomFactor, zoomSteps_)));
    showView();
}

void OverviewWindow::showView()
{
    const EditorSettings& settings = form_.settings();
    const QRect view(form_.view().leftColumn, form_.view().topRow, settings.viewColumns, settings.viewRows);
    canvas_->setViewCells(view);
    canvas_->setSelectedCells(form_.selectedCells());
    const QRect area = canvas_->areaOf(view);
    scrollArea_->ensureVisible(area.center().x(), area.center().y(), area.width() / 2 + 8, area.height() / 2 + 8);
}

// The view is centred on the cell pointed, as far as the scroll bars go.
void OverviewWindow::moveViewTo(int x, int y)
{
    form_.tiles().centreOn(x, y);
}
