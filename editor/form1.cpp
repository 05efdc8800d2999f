#include "form1.h"

#include "appicon.h"
#include "cellgrid.h"
#include "form2.h"
#include "form6.h"
#include "overviewwindow.h"
#include "picture.h"
#include "textpanel.h"
#include "twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>

#include <algorithm>

namespace {

// View cells lie on a 480-twip pitch from (120, 240) in the frame, 495 × 480 twips each,
// so every cell overlaps its right neighbour by one pixel.
constexpr int cellPitch = 480;
constexpr int cellLeft = 120;
constexpr int cellTop = 240;
constexpr int cellWidth = 495;
constexpr int cellHeight = 480;

} // namespace

Form1::Form1(platform::Platform& platform, const EditorSettings& settings)
    : platform_(platform)
    , settings_(settings)
    , recoveryTexts_(settings.applicationTitle)
    , recovery_(platform, recoveryTexts_)
    , diskChanges_(new DiskChanges(platform, diskChangeTexts_, document_.fileWatch(), {
          [this] { return document_.file(); },
          [this] {
              document_.endStroke();
              return document_.isModified();
          },
          [this] { return document_.journal().setAside(); },
          [this] {
              QStringList messages;
              if (loadTerrainFile(document_.file(), messages)) {
                  document_.journalUnsavedTexts();
                  aff();
              }
              return messages.join('\n');
          },
      }, *this))
    , form2_(new Form2(platform, settings, this))
{
    document_.journal().setFolder(platform.stateFolder());
    document_.journal().onFailure([this](const core::DocumentJournal::Failure& failure) { recovery_.tellFailure(failure); });
    setObjectName("Form1");
    setWindowTitle("Vardune");
    setWindowIcon(tolvekIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* central = new QWidget(this);
    central->setFixedSize(twipsSize(settings.windowTwips.width(), settings.windowTwips.height()));
    setCentralWidget(central);
    if (settings.hasToolbar)
        buildToolbar(central);
    buildTerrainFrame(central);
    if (settings.hasProjects) {
        frame2_ = new Frame2(platform, document_, central);
        frame2_->setGeometry(frame1_->geometry());
        frame2_->hide();
    }
    buildImportPictures(central);
    buildMenus();
    connect(&document_, &TerrainDocument::undoneOrRedone, this, &Form1::aff);
    connect(&document_, &TerrainDocument::edited, this, [this](const core::TerrainEdit& edit) {
        if (edit.changesSize())
            reachTerrainSize();
    });
    connect(&document_, &TerrainDocument::replaced, this, &Form1::reachTerrainSize);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

Form1::~Form1() = default;

void Form1::buildTerrainFrame(QWidget* central)
{
    const QRect frame = settings_.terrainFrameTwips;
    frame1_ = new QGroupBox("Terrain", central);
    frame1_->setObjectName("Frame1");
    frame1_->setGeometry(twipsRect(frame.x(), frame.y(), frame.width(), frame.height()));

    const int columns = settings_.viewColumns;
    const int rows = settings_.viewRows;
    image1_ = new CellGrid(frame1_);
    image1_->setObjectName("Image1");
    image1_->setGeometry(twipsRect(cellLeft, cellTop, cellPitch * (columns - 1) + cellWidth, cellPitch * (rows - 1) + cellHeight));
    image1_->setCellCount(settings_.viewCells());
    for (int i = 0; i < settings_.viewCells(); ++i)
        image1_->setCellRect(i, twipsRect(cellPitch * (i % columns), cellPitch * (i / columns), cellWidth, cellHeight));

    const QRect h = settings_.horizontalScrollTwips;
    const QRect v = settings_.verticalScrollTwips;
    hScroll1_ = new QScrollBar(Qt::Horizontal, frame1_);
    hScroll1_->setObjectName("HScroll1");
    hScroll1_->setGeometry(twipsRect(h.x(), h.y(), h.width(), h.height()));
    vScroll1_ = new QScrollBar(Qt::Vertical, frame1_);
    vScroll1_->setObjectName("VScroll1");
    vScroll1_->setGeometry(twipsRect(v.x(), v.y(), v.width(), v.height()));
    for (QScrollBar* bar : {hScroll1_, vScroll1_}) {
        bar->setSingleStep(1);
        bar->setPageStep(1);
        // Dragging the box redraws once, when it is let go.
        bar->setTracking(false);
    }
    applyScrollRange();
    // Out of sight below the frame until the first selection places it.
    placeShape1(QRect(960, 100000, 495, 495));
    // A click gives the view the keys that move it.
    image1_->setFocusPolicy(Qt::StrongFocus);
    image1_->installEventFilter(this);
    connect(image1_, &CellGrid::cellReleased, this, &Form1::Image1_MouseUp);
    connect(image1_, &CellGrid::cellMoved, this, &Form1::Image1_MouseMove);
    connect(image1_, &CellGrid::cellDragged, this, &Form1::Image1_MouseDrag);
    connect(hScroll1_, &QScrollBar::valueChanged, this, [this](int value) {
        view.leftColumn = value;
        aff();
        emit viewMoved();
    });
    connect(vScroll1_, &QScrollBar::valueChanged, this, [this](int value) {
        view.topRow = value;
        aff();
        emit viewMoved();
    });
}

void Form1::buildMenus()
{
    for (const Menu& menu : settings_.menus) {
        if (menu.items.empty()) {
            QAction* action = menuBar()->addAction(menu.caption);
            action->setObjectName(menu.name);
            connect(action, &QAction::triggered, this, menu.command);
            continue;
        }
        QMenu* qmenu = menuBar()->addMenu(menu.caption);
        qmenu->setObjectName(menu.name);
        for (const MenuItem& item : menu.items) {
            if (item.caption == "-") {
                qmenu->addSeparator()->setObjectName(item.name);
                continue;
            }
            QAction* action = qmenu->addAction(item.caption);
            action->setObjectName(item.name);
            action->setShortcut(item.shortcut);
            connect(action, &QAction::triggered, this, item.command);
        }
        if (menu.name == "Terrain") {
            buildUndoItems(*qmenu);
            buildOverviewItem(*qmenu);
        }
    }
}

void Form1::buildUndoItems(QMenu& menu)
{
    menu.addSeparator()->setObjectName("annulerSeparateur");
    QAction* undo = menu.addAction("Annuler");
    undo->setObjectName("Annuler");
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    QAction* redo = menu.addAction("Rétablir");
    redo->setObjectName("Retablir");
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(undo, &QAction::triggered, this, &Form1::Annuler);
    connect(redo, &QAction::triggered, this, &Form1::Retablir);
    const UndoHistory& history = document_.history();
    undo->setEnabled(history.canUndo());
    redo->setEnabled(history.canRedo());
    connect(&history, &UndoHistory::canUndoChanged, undo, &QAction::setEnabled);
    connect(&history, &UndoHistory::canRedoChanged, redo, &QAction::setEnabled);
}

void Form1::buildOverviewItem(QMenu& menu)
{
    menu.addSeparator()->setObjectName("apercuSeparateur");
    QAction* overview = menu.addAction("Aperçu");
    overview->setObjectName("Apercu");
    overview->setShortcut(QKeySequence(Qt::Key_F4));
    connect(overview, &QAction::triggered, this, &Form1::Apercu);
}

void Form1::Apercu()
{
    if (!overview_)
        overview_ = new OverviewWindow(*this, platform_);
    overview_->showWindow();
}

std::optional<QRect> Form1::selectedCells() const
{
    if (!selectionOutlined_)
        return std::nullopt;
    return QRect(QPoint(view.leftColumn + selection.column1, view.topRow + selection.row1),
        QPoint(view.leftColumn + selection.column2, view.topRow + selection.row2));
}

void Form1::Annuler()
{
    document_.undo();
}

void Form1::Retablir()
{
    document_.redo();
}

QAction* Form1::menuItem(const QString& name) const
{
    return menuBar()->findChild<QAction*>(name);
}

void Form1::load()
{
    recoverInterruptedImport();
    form2_->showPalette();
    // The start size is no edit: there is nothing to undo before it.
    document_.model().width = 3;
    document_.model().height = 3;
    document_.startUntitled();
    aff();
    overview_ = new OverviewWindow(*this, platform_);
    overview_->showIfKeptShown();
}

void Form1::aff()
{
    const std::string folder = platform_.programFolder();
    const QImage black = platform::loadPicture(settings_.blackPicture(folder));
    const int columns = settings_.viewColumns;
    for (int r = 0; r < settings_.viewRows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const std::int64_t x = std::int64_t(view.leftColumn) + c;
            const std::int64_t y = std::int64_t(view.topRow) + r;
            QImage picture;
            if (!terrain().inRectangle(x, y))
                picture = black;
            else if (const auto texture = terrain().cells.at(x, y))
                picture = platform::loadPicture(settings_.texturePicture(folder, *texture));
            image1_->setPicture(columns * r + c, picture);
        }
    }
}

void Form1::setScrollMaxima(std::int64_t horizontal, std::int64_t vertical)
{
    const auto fits = [](std::int64_t value) { return value >= INT16_MIN && value <= INT16_MAX; };
    if (fits(horizontal))
        horizontalMaximum_ = std::int16_t(horizontal);
    if (fits(vertical))
        verticalMaximum_ = std::int16_t(vertical);
    applyScrollRange();
}

// A new size, done, undone or redone, and a terrain read or recovered, set the bars to
// reach the terrain's last column and row.
void Form1::reachTerrainSize()
{
    setScrollMaxima(std::int64_t(terrain().width) - 1, std::int64_t(terrain().height) - 1);
}

// The view never reaches beyond the grid: the bars stop where its last column or row
// comes into view.
void Form1::applyScrollRange()
{
    const int lastLeft = core::TerrainGrid::side - settings_.viewColumns;
    const int lastTop = core::TerrainGrid::side - settings_.viewRows;
    hScroll1_->setRange(0, std::clamp<int>(horizontalMaximum_, 0, lastLeft));
    vScroll1_->setRange(0, std::clamp<int>(verticalMaximum_, 0, lastTop));
}

void Form1::AfficherlesTextures()
{
    form2_->showPalette();
}

void Form1::CreeFichierDeColltion()
{
    if (!form6_)
        form6_ = new Form6(platform_, settings_, this);
    form6_->showWindow();
}

void Form1::Quitter()
{
    if (collisionMarksSavedOrDropped() && askToSaveChanges(Dialogue::asked))
        endCleanly();
}

void Form1::closeEvent(QCloseEvent* event)
{
    if (!collisionMarksSavedOrDropped() || !askToSaveChanges(Dialogue::asked)) {
        event->ignore();
        return;
    }
    endCleanly();
    event->accept();
}

bool Form1::collisionMarksSavedOrDropped()
{
    return !form6_ || form6_->askToSaveMarks();
}

void Form1::endCleanly()
{
    // A clean end leaves no journal: the changes are saved, or the user dropped them.
    document_.dropJournal();
    platform_.endProgram();
}

void Form1::recoverAtStart()
{
    if (recovery_.offerAtStart(document_))
        showRecovered();
}

void Form1::showRecovered()
{
    if (projectIsOpen())
        setWindowTitle("Vardune - " + QString::fromStdString(document_.projectName()));
    aff();
}

void Form1::placeShape1(const QRect& twips)
{
    shape1_ = twips;
    CellGrid::Outline outline;
    outline.rect = twipsRect(twips.x() - cellLeft, twips.y() - cellTop, twips.width(), twips.height());
    outline.visible = true;
    image1_->setOutline(outline);
}

void Form1::setCommandsEnabled(bool enabled)
{
    menuBar()->setEnabled(enabled);
    // The import's pictures stay enabled: a disabled picture is drawn greyed.
    for (QWidget* child : centralWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != picture1_ && child != picture2_)
            child->setEnabled(enabled);
    form2_->setEnabled(enabled);
}

void Form1::warn(const QString& message)
{
    platform_.messageBox(message, platform::MessageButtons::okWarning);
}
