#include "frmtiletest.h"

#include "builtinpictures.h"
#include "cellgrid.h"
#include "frmtextures.h"
#include "twips.h"
#include "windowplacement.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScrollBar>

#include <algorithm>

namespace {

// The window's declared size.
constexpr int widthTwips = 12735;
constexpr int heightTwips = 10740;
// The scroll bars' fixed sizes across their length.
constexpr int vScrollWidthTwips = 285;
constexpr int hScrollHeightTwips = 255;

QAction* addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}

QAction* addCheckItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut, bool checked)
{
    QAction* action = addItem(menu, name, caption, shortcut);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

void addSeparator(QMenu* menu, const QString& name)
{
    menu->addSeparator()->setObjectName(name);
}

} // namespace

frmTileTest::frmTileTest(platform::Platform& platform)
    : platform_(platform)
    , recovery_(platform, recoveryTexts_)
    , diskChanges_(new DiskChanges(platform, diskChangeTexts_, document_.fileWatch(), {
          [this] { return mapFileName(); },
          [this] { return document_.isModified(); },
          [this] { return document_.journal().setAside(); },
          [this] {
              const QString problem = ReadMapFile(std::string(mapFileName()));
              if (problem.isEmpty()) {
                  hideAllCells();
                  BuildView();
                  RedrawMap();
              }
              return problem;
          },
      }, *this))
    , frmTextures_(new frmTextures(platform, this))
{
    document_.journal().setFolder(platform.stateFolder());
    document_.journal().onFailure([this](const core::DocumentJournal::Failure& failure) { recovery_.tellFailure(failure); });
    setObjectName("frmTileTest");
    setWindowTitle("Brannic Oskaro");
    setWindowIcon(brannicoskaroIcon());
    resize(twipsSize(widthTwips, heightTwips));
    buildView();
    buildMenus();
    connect(imgTile_, &CellGrid::cellPressed, this, &frmTileTest::imgTile_MouseDown);
    connect(imgTile_, &CellGrid::cellDragged, this, &frmTileTest::imgTile_Dragged);
    connect(&document_, &MapDocument::cellsChanged, this, &frmTileTest::showCells);
    imgTile_->installEventFilter(this);
    connect(frmTextures_, &frmTextures::paletteDoubleClicked, this, &frmTileTest::mnuFill);
    frmTextures_->installEventFilter(this);
}

frmTileTest::~frmTileTest() = default;

void frmTileTest::buildMenus()
{
    const auto on = [this](QAction* item, void (frmTileTest::*command)()) {
        connect(item, &QAction::triggered, this, command);
        return item;
    };
    QMenu* file = menuBar()->addMenu("File");
    file->setObjectName("mnuFile");
    on(addItem(file, "mnuNew", "New", QKeySequence("Ctrl+N")), &frmTileTest::mnuNew);
    on(addItem(file, "mnuClear", "Clear", QKeySequence("Ctrl+C")), &frmTileTest::mnuClear);
    addSeparator(file, "tir2");
    on(addItem(file, "mnuOpen", "Open", QKeySequence("Ctrl+O")), &frmTileTest::mnuOpen);
    addSeparator(file, "tir1");
    connect(addItem(file, "mnuSave", "Save", QKeySequence("Ctrl+S")), &QAction::triggered, this, [this] { mnuSave(); });
    connect(addItem(file, "mnuSaveAs", "Save as ..."), &QAction::triggered, this, [this] { mnuSaveAs(); });
    addSeparator(file, "tr3");
    on(addItem(file, "mnuQuit", "Quit", QKeySequence("Ctrl+Q")), &frmTileTest::mnuQuit);

    QMenu* texture = menuBar()->addMenu("Texture");
    texture->setObjectName("mnutexture");
    on(addItem(texture, "mnuLoadPal", "Load Palette", QKeySequence("Ctrl+L")), &frmTileTest::mnuLoadPal);
    mnuShowPal_ = on(addCheckItem(texture, "mnuShowPal", "Show Palette", QKeySequence("Ctrl+P"), true), &frmTileTest::mnuShowPal);
    addSeparator(texture, "tir5");
    on(addItem(texture, "mnuFill", "Fill Selection With", QKeySequence(Qt::Key_F2)), &frmTileTest::mnuFill);
    // Undo and Redo follow the editing commands. Ctrl+Z is Zoom's, so Undo takes the
    // classic other key.
    addSeparator(texture, "tirUndo");
    mnuUndo_ = on(addItem(texture, "mnuUndo", "Undo", QKeySequence("Alt+Backspace")), &frmTileTest::mnuUndo);
    mnuRedo_ = on(addItem(texture, "mnuRedo", "Redo", QKeySequence("Ctrl+Y")), &frmTileTest::mnuRedo);
    mnuRedo_->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    mnuUndo_->setEnabled(false);
    mnuRedo_->setEnabled(false);
    connect(&document_.history(), &UndoHistory::canUndoChanged, mnuUndo_, &QAction::setEnabled);
    connect(&document_.history(), &UndoHistory::canRedoChanged, mnuRedo_, &QAction::setEnabled);

    QMenu* options = menuBar()->addMenu("Options");
    options->setObjectName("mnuOptions");
    on(addItem(options, "mnuZoom", "Zoom", QKeySequence("Ctrl+Z")), &frmTileTest::mnuZoom);
    mnuGrid_ = on(addCheckItem(options, "mnuGrid", "Grid ON", QKeySequence("Ctrl+G"), true), &frmTileTest::mnuGrid);
    mnuLock_ = addCheckItem(options, "mnuLock", "Lock Texture Form", QKeySequence("Ctrl+K"), true);
    connect(mnuLock_, &QAction::toggled, this, &frmTileTest::dockPalette);
    mnuAllTop_ = on(addCheckItem(options, "mnuAllTop", "Palette always on top", QKeySequence("Ctrl+T"), false), &frmTileTest::mnuAllTop);

    QMenu* help = menuBar()->addMenu("Help");
    help->setObjectName("Help");
    // There are no help pages: F1 does nothing.
    addItem(help, "mnuHelp", "Help", QKeySequence(Qt::Key_F1));
    on(addItem(help, "mnuAbout", "About"), &frmTileTest::mnuAbout);
}

QAction* frmTileTest::menuItem(const QString& name) const
{
    return menuBar()->findChild<QAction*>(name);
}

void frmTileTest::load()
{
    zoomFactor = 2;
    auto blank = std::make_shared<MAP>();
    blank->CreateArray(20, 20);
    blank->ClearArray();
    document_.reset(std::move(blank), {});
    BuildView();
    frmTextures_->setTag("00");
    drawReady = false;
    // This window shows first: the window manager keeps the palette above it only when
    // it manages this window already as the palette comes.
    show();
    frmTextures_->show();
    const QRect main = frameGeometry();
    frmTextures_->move(main.x() + main.width(), main.y());
    platform_.processEvents();
    // The window's frame is known only once it is shown.
    dockPalette();
    const std::string palette = platform_.programFolder() + "/defaut.bmp";
    if (const QString problem = frmTextures_->loadPalette(palette); !problem.isEmpty())
        warn(problem);
    frmTextures_->fitToPalette();
    drawReady = true;
}

// The outline of the client area: the canvas lies under the scroll bars, which run
// along the right and bottom edges. A window smaller than its bars gets empty bars.
void frmTileTest::layoutOuter()
{
    const int width = outer_->width();
    const int height = outer_->height();
    const int barWidth = pixels(vScrollWidthTwips);
    const int barHeight = pixels(hScrollHeightTwips);
    vScroll1_->setGeometry(std::max(width - barWidth, 0), 0, std::min(barWidth, width), height);
    hScroll1_->setGeometry(0, std::max(height - barHeight, 0), std::max(width - barWidth, 0), std::min(barHeight, height));
}

bool frmTileTest::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == outer_ && event->type() == QEvent::Resize)
        layoutOuter();
    else if (watched == imgTile_)
        cellEvent(event);
    else if (watched == frmTextures_)
        followPalette(event);
    return QMainWindow::eventFilter(watched, event);
}

// Sized from the declared size each time, so that a place worked out again once the
// frames are known gives the size it would have given with them from the start.
void frmTileTest::placeAtStart()
{
    frmTextures_->fitToFrame();
    const QRect available = platform_.availableArea(*this);
    const QSize frame = frameOf(this).size() - size();
    const QSize start = frameLeavingRoomBelow(twipsSize(widthTwips, heightTwips) + frame, frameOf(frmTextures_).size(), available);
    resize((start - frame).expandedTo(minimumSizeHint()));
    placeAtTopCentre(this, frmTextures_, available);
    dockPalette();
}

void frmTileTest::dockPalette()
{
    if (mnuLock_->isChecked())
        dock(frmTextures_, this, platform_.availableArea(*this));
}

void frmTileTest::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    dockPalette();
}

void frmTileTest::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    dockPalette();
}

void frmTileTest::mnuLoadPal()
{
    if (!platform_.showOpen(Opp))
        return;
    if (const QString problem = frmTextures_->loadPalette(Opp.fileName.toStdString()); !problem.isEmpty()) {
        warn(problem);
        return;
    }
    frmTextures_->fitToPalette();
}

void frmTileTest::warn(const QString& message)
{
    platform_.messageBox(message, platform::MessageButtons::okWarning);
}

void frmTileTest::closeEvent(QCloseEvent* event)
{
    if (!mayDiscardChanges()) {
        event->ignore();
        return;
    }
    frmTextures_->close();
    endCleanly();
    event->accept();
}

void frmTileTest::endCleanly()
{
    // A clean end leaves no journal: the changes are saved, or the user dropped them.
    document_.dropJournal();
    platform_.endProgram();
}
