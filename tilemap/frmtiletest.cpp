/*
 * Builds the main window and passes menu commands to the objects that do the work: the view shows
 * the document's map, the palette window supplies the current tile, and the tools act on the
 * view's cells. The constructor creates and connects them; load() then puts in a blank map, shows
 * both windows and loads the palette, and placeAtStart() works out sizes and places again once the
 * frames are known. Moving or resizing this window, or resizing the palette, leads to
 * dockPalette(). Closing the window and Quit both finish in endCleanly().
 */
#include "frmtiletest.h"

#include "alwaysontop.h"
#include "builtinpictures.h"
#include "cellgrid.h"
#include "frmtextures.h"
#include "mapview.h"
#include "twips.h"
#include "wholenumber.h"
#include "windowplacement.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include <algorithm>
#include <random>

namespace {

// The window's declared size.
constexpr int widthTwips = 12735;
constexpr int heightTwips = 10740;

QAction* addItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut = {})
{
    // The object name is what menuItem() finds an action by; an empty key sequence gives no
    // shortcut.
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}

QAction* addCheckItem(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& shortcut, bool checked)
{
    QAction* action = addItem(menu, name, caption, shortcut);
    action->setCheckable(true);
    // The mark is set before the caller connects anything, so the starting state runs no command.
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
    , diskChanges_(new DiskChanges(platform, diskChangeTexts_, document_.fileWatch(), {
          [this] { return document_.fileName(); },
          [this] { return document_.isModified(); },
          [this] { return document_.journal().setAside(); },
          [this] { return files_.reloadKeepingView(); },
          [this](const QString& text) { statusBar()->showMessage(text); },
      }, *this))
    , frmTextures_(new frmTextures(platform, this))
    , view_(new MapView(document_, *frmTextures_, this))
    , recovery_(document_, *view_, platform)
    , selection_(*view_)
    , random_(std::random_device{}())
    , editing_(document_, platform, *frmTextures_, *view_, selection_, random_)
    , files_(document_, platform, *view_, recovery_, *diskChanges_)
    , toolBox_(document_, *view_, *frmTextures_, editing_, selection_, random_,
          [this](const QString& status) { toolStatus_->setText(status); })
    , tools_(*view_->imgTile(), toolBox_.corners(), toolBox_.picker())
{
    document_.journal().setFolder(platform.stateFolder());
    editing_.onDiscard([this] { return files_.mayDiscardChanges(); });
    setObjectName("frmTileTest");
    setWindowTitle("Brannic Oskaro");
    setWindowIcon(brannicoskaroIcon());
    // The window is still hidden, so Qt holds the resize event back until it is about to show. By
    // then buildMenus() has made mnuLock_, which resizeEvent() reads through dockPalette().
    resize(twipsSize(widthTwips, heightTwips));
    setCentralWidget(view_);
    // The label must exist before buildMenus(), which triggers the brush item and so writes a
    // status into it.
    toolStatus_ = new QLabel(this);
    toolStatus_->setObjectName("toolStatus");
    statusBar()->addPermanentWidget(toolStatus_);
    buildMenus();
    connect(frmTextures_, &frmTextures::paletteDoubleClicked, this, &frmTileTest::mnuFill);
    // A press with Ctrl changes the random set, and the set's changed signal brings the new frames
    // back to the palette. The frames therefore follow the set whoever changes it.
    connect(frmTextures_, &frmTextures::paletteCtrlPressed, this, [this](QPoint pixel) { toggleRandomBlock(random_, pixel); });
    connect(&random_, &RandomBlocks::changed, this, [this] { frmTextures_->setRandomFrames(random_.paletteFrames()); });
    // Through this filter the window sees the palette's show, hide and resize events, which
    // followPalette() handles.
    frmTextures_->installEventFilter(this);
}

frmTileTest::~frmTileTest()
{
    // The tools go before the view whose events they get.
    tools_.setTool(nullptr);
}

void frmTileTest::buildMenus()
{
    // Connects an item to a command and returns the item, so that it can be created, connected and
    // stored in one expression.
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
    // mnuSaveAs() returns whether to go on, as mnuQuit() needs, so it does not fit the void
    // command type that `on` takes; the lambda drops the result.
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
    // setShortcuts() replaces the key given to addItem(), so Ctrl+Y is listed again beside the
    // second key.
    mnuRedo_->setShortcuts({QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")});
    // Both items start disabled, and the history's signals below switch them from then on.
    mnuUndo_->setEnabled(false);
    mnuRedo_->setEnabled(false);
    connect(&document_.history(), &UndoHistory::canUndoChanged, mnuUndo_, &QAction::setEnabled);
    connect(&document_.history(), &UndoHistory::canRedoChanged, mnuRedo_, &QAction::setEnabled);

    QMenu* options = menuBar()->addMenu("Options");
    options->setObjectName("mnuOptions");
    on(addItem(options, "mnuZoom", "Zoom", QKeySequence("Ctrl+Z")), &frmTileTest::mnuZoom);
    mnuGrid_ = on(addCheckItem(options, "mnuGrid", "Grid ON", QKeySequence("Ctrl+G"), true), &frmTileTest::mnuGrid);
    mnuLock_ = addCheckItem(options, "mnuLock", "Lock Texture Form", QKeySequence("Ctrl+K"), true);
    // Unlike triggered, toggled is also emitted when code changes the mark. Checking Lock docks
    // the palette at once; unchecking it leaves the palette where it is.
    connect(mnuLock_, &QAction::toggled, this, &frmTileTest::dockPalette);
    mnuAllTop_ = on(addCheckItem(options, "mnuAllTop", "Palette always on top", QKeySequence("Ctrl+T"), false), &frmTileTest::mnuAllTop);

    QMenu* help = menuBar()->addMenu("Help");
    help->setObjectName("Help");
    // There are no help pages: F1 does nothing.
    addItem(help, "mnuHelp", "Help", QKeySequence(Qt::Key_F1));
    on(addItem(help, "mnuAbout", "About"), &frmTileTest::mnuAbout);

    buildToolsMenu();
}

// The tools come after the declared menus. Their keys work while the map view has the
// focus, so that they never take a key from another window.
void frmTileTest::buildToolsMenu()
{
    QMenu* tools = menuBar()->addMenu("Tools");
    tools->setObjectName("mnuTools");
    toolGroup_ = new QActionGroup(this);
    toolGroup_->setExclusive(true);
    BrushTool& brush = toolBox_.brush();
    // Wraps a fixed text as the status function that addTool() takes. The stamp's function reads
    // the stamp's size instead, at the moment the tool is chosen.
    const auto named = [](const QString& name) { return [name] { return name; }; };
    // Triggering the item makes the brush the starting tool: it checks the item, sets the tool and
    // writes the status.
    addTool(tools, "mnuBrush", "Brush", QKeySequence(Qt::Key_B), &brush, [&brush] { return brush.status(); })->trigger();
    addTool(tools, "mnuStamp", "Stamp", QKeySequence(Qt::Key_S), &toolBox_.stampTool(), [this] {
        const MapStamp& stamp = toolBox_.stamp();
        return stamp.empty() ? QString("Stamp: none taken yet")
                             : QString("Stamp: %1 × %2 cells").arg(stamp.width()).arg(stamp.height());
    });
    addTool(tools, "mnuBucket", "Bucket Fill", QKeySequence(Qt::Key_F), &toolBox_.bucket(), named("Bucket Fill"));
    addTool(tools, "mnuPicker", "Picker", {}, &toolBox_.picker(), named("Picker"));
    addSeparator(tools, "tirRandom");
    // Random is a mode of the painting tools, not a tool of its own.
    QAction* random = addItem(tools, "mnuRandom", "Random", QKeySequence(Qt::Key_D));
    // Random stays out of toolGroup_, so checking it leaves the chosen tool checked.
    random->setCheckable(true);
    random->setShortcutContext(Qt::WidgetShortcut);
    imgTile()->addAction(random);
    connect(random, &QAction::toggled, &random_, &RandomBlocks::setOn);
}

QAction* frmTileTest::addTool(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key,
    ViewTool* tool, std::function<QString()> status)
{
    QAction* item = addItem(menu, name, caption, key);
    item->setCheckable(true);
    // A key with Qt::WidgetShortcut works while a widget that holds the action has the focus. The
    // menu alone would not do, so the action is also added to the cell grid.
    item->setShortcutContext(Qt::WidgetShortcut);
    imgTile()->addAction(item);
    toolGroup_->addAction(item);
    // The lambda keeps the tool's address, so the tool must live as long as the item can be
    // triggered. The status text is worked out anew at each trigger.
    connect(item, &QAction::triggered, this, [this, tool, status = std::move(status)] {
        tools_.setTool(tool);
        toolStatus_->setText(status());
    });
    return item;
}

QString frmTileTest::toolStatus() const
{
    return toolStatus_->text();
}

QAction* frmTileTest::menuItem(const QString& name) const
{
    // The search goes down into the menus and returns null for an unknown name.
    return menuBar()->findChild<QAction*>(name);
}

void frmTileTest::load()
{
    view_->setZoomFactor(2);
    auto blank = std::make_shared<MAP>();
    // The first map has 20 × 20 = 400 cells, cleared, and is in the document before the view is
    // built.
    blank->CreateArray(20, 20);
    blank->ClearArray();
    document_.reset(std::move(blank), {});
    view_->BuildView();
    frmTextures_->setTag("00");
    // The flag stays off while the windows are shown and the palette is loaded; the end of load()
    // turns it on.
    view_->setDrawReady(false);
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
    // A palette that cannot be loaded does not stop the start: after the warning fitToPalette()
    // still sizes and shows the window.
    if (const QString problem = frmTextures_->loadPalette(palette); !problem.isEmpty())
        warn(problem);
    frmTextures_->fitToPalette();
    view_->setDrawReady(true);
    imgTile()->setFocus();
}

bool frmTileTest::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == frmTextures_)
        followPalette(event);
    // The palette's events are watched, not consumed: the base class's answer lets them go on to
    // the palette.
    return QMainWindow::eventFilter(watched, event);
}

// Sized from the declared size each time, so that a place worked out again once the
// frames are known gives the size it would have given with them from the start.
void frmTileTest::placeAtStart()
{
    // The palette's outer size enters the calculation below, so it is settled first.
    frmTextures_->fitToFrame();
    const QRect available = platform_.availableArea(*this);
    // The frame is the outer size less the client size: 858 × 760 less 850 × 730 gives 8 × 30. It
    // is added to reckon in outer sizes and taken off again because resize() sets the client size.
    const QSize frame = frameOf(this).size() - size();
    const QSize start = frameLeavingRoomBelow(twipsSize(widthTwips, heightTwips) + frame, frameOf(frmTextures_).size(), available);
    resize((start - frame).expandedTo(minimumSizeHint()));
    placeAtTopCentre(this, frmTextures_, available);
    dockPalette();
}

void frmTileTest::dockPalette()
{
    // With Lock unchecked nothing moves, so callers need not test it and the palette stays where
    // the user put it.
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
    // A failed load keeps the old palette, which the window already fits, so fitToPalette() is
    // skipped.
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
    // This is asked before anything is closed: a refusal keeps both windows open and does not
    // reach endCleanly().
    if (!files_.mayDiscardChanges()) {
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

// The methods from here to RedrawMap() hand over to the view, so zoom and draw flag are read and
// changed there.
QWidget* frmTileTest::Outer() const
{
    return view_;
}

QWidget* frmTileTest::Inner() const
{
    return view_->Inner();
}

CellGrid* frmTileTest::imgTile() const
{
    return view_->imgTile();
}

QScrollBar* frmTileTest::HScroll1() const
{
    return view_->HScroll1();
}

QScrollBar* frmTileTest::VScroll1() const
{
    return view_->VScroll1();
}

double frmTileTest::zoomFactor() const
{
    return view_->zoomFactor();
}

// This sets the factor alone; mnuZoom() calls ResizeView() after setting it, and a caller that
// changes the zoom of a built view needs the same order.
void frmTileTest::setZoomFactor(double factor)
{
    view_->setZoomFactor(factor);
}

bool frmTileTest::drawReady() const
{
    return view_->drawReady();
}

void frmTileTest::setDrawReady(bool ready)
{
    view_->setDrawReady(ready);
}

void frmTileTest::ResizeView()
{
    view_->ResizeView();
}

void frmTileTest::RedrawMap()
{
    view_->RedrawMap();
}

void frmTileTest::mnuShowPal()
{
    // The show or hide event this causes comes back through followPalette(), which sets the mark
    // to the value it already has.
    frmTextures_->setVisible(mnuShowPal_->isChecked());
}

// "Load Palette" shows the palette window too: the check mark follows the window
// whoever shows or hides it. Hiding by the window system, as when the main window is
// minimised, leaves it alone.
void frmTileTest::followPalette(QEvent* event)
{
    // setChecked() does not emit triggered, the signal mnuShowPal() is connected to, so following
    // the window does not run the command again.
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && !event->spontaneous())
        mnuShowPal_->setChecked(event->type() == QEvent::Show);
    // fitToPalette() and fitToFrame() can change the palette's size, and a docked palette then
    // needs its place worked out again.
    if (event->type() == QEvent::Resize)
        dockPalette();
}

void frmTileTest::mnuZoom()
{
    const std::optional<QString> answer =
        platform_.inputBox("Enter a zoom factor between 1 and 100 :", "Zoom Factor", QString::number(zoomFactor()));
    // Cancel and every answer that is no 16-bit whole number count as 0.
    const int factor = answer ? core::wholeNumber<std::int16_t>(answer->toStdString()).value_or(0) : 0;
    // An answer of 250 gives 100, while -3, 0, "abc" and Cancel give 1. So does 40000: it is above
    // 32767 and counts as 0 before the clamp.
    view_->setZoomFactor(std::clamp(factor, 1, 100));
    view_->ResizeView();
}

// Every loaded cell follows the option, also those a smaller map hides, so that a
// larger map shown later has one grid style.
void frmTileTest::mnuGrid()
{
    view_->setGrid(mnuGrid_->isChecked());
}

void frmTileTest::mnuAllTop()
{
    // Changing the flag hides a visible palette and shows it again, so followPalette() takes the
    // mark off "Show Palette" and puts it back. A hidden palette stays hidden and unmarked.
    SetAlwaysOnTop(*frmTextures_, mnuAllTop_->isChecked());
}

void frmTileTest::mnuAbout()
{
    platform_.messageBox(QString("Brannic Oskaro %1\n\n"
                                 "The tile-map editor of the game's world: paint maps with the 32 × 32 tiles of a "
                                 "palette picture, fill rectangles, and keep the maps in map files.")
                             .arg(BRANNICOSKARO_VERSION),
        platform::MessageButtons::okInformation);
}

void frmTileTest::mnuQuit()
{
    switch (platform_.messageBox("Do you want to save before quitting ?", platform::MessageButtons::yesNoCancel)) {
    case platform::MessageAnswer::yes:
        // When mnuSaveAs() returns false the program keeps running, and the journal is not
        // dropped.
        if (!mnuSaveAs())
            return;
        break;
    case platform::MessageAnswer::no:
        break;
    // Cancel, like any answer other than yes or no, ends nothing.
    default:
        return;
    }
    // The question above takes the place of files_.mayDiscardChanges(), which closeEvent() asks,
    // so this path goes straight to the common end.
    endCleanly();
}
