#pragma once

#include "diskchanges.h"
#include "journalrecovery.h"
#include "map.h"
#include "mapdiskchangetexts.h"
#include "mapdocument.h"
#include "maprecoverytexts.h"
#include "platform.h"

#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class CellGrid;
class frmTextures;
class QAction;
class QImage;
class QScrollBar;

// The main window of the tile-map editor: it holds the document of the map and shows
// the map whole as a grid of cell pictures on a black canvas under two scroll bars,
// carries the menus, and keeps the palette window docked below itself.
class frmTileTest : public QMainWindow, public RecoverableDocument {
    Q_OBJECT

public:
    explicit frmTileTest(platform::Platform& platform);
    ~frmTileTest() override;

    // The program's start: a blank 20 × 20 map, the palette window with "defaut.bmp".
    void load();
    // Opens a map file given on the command line as Open opens the file chosen.
    void openFile(const std::string& path);
    // Offers back the edits that an earlier run of the program left unsaved.
    void recoverAtStart();

    core::JournalBase::Kind journalKind() const override { return core::JournalBase::Kind::map; }
    Recovered recover(const core::JournalContents& journal, const std::string& baseBytes) override;

    // The view: cells 0 to Rows × Cols − 1 laid out at the zoom in force. BuildView
    // loads the cells a larger map needs; ResizeView only moves and sizes them.
    void BuildView();
    void ResizeView();
    // Gives every cell the palette block of its code; the last cell's becomes the
    // current tile.
    void RedrawMap();
    // Hides every loaded cell, so that cells of a larger map do not stay behind.
    void hideAllCells();

    // File. Save and Save as ... tell whether the map was written; Save asks for a
    // file, as Save as ... does, when the map has none yet.
    void mnuOpen();
    bool mnuSave();
    bool mnuSaveAs();
    // Texture
    void mnuLoadPal();

    // Editing: a press on a cell paints it or sets a corner of the rectangle, moves
    // stretch the rectangle being drawn, and a left drag paints every cell it passes.
    void imgTile_MouseDown(int Index, Qt::MouseButton Button);
    void imgTile_MouseMove(int Index);
    void imgTile_Dragged(int Index, Qt::MouseButton Button);
    void mnuFill();
    void mnuClear();
    void mnuNew();
    void mnuUndo();
    void mnuRedo();

    // Options and commands
    void mnuShowPal();
    void mnuZoom();
    void mnuGrid();
    void mnuAllTop();
    void mnuAbout();
    // Asks whether to save first; ends the program unless the user cancels or the
    // save asked for does not happen.
    void mnuQuit();

    // Before a command throws unsaved changes away: whether it may go on, once they
    // are saved when the user wants them saved.
    bool mayDiscardChanges();

    // Read or write a map file; each returns why it failed, empty on success. Reading
    // replaces the current map only when the whole file was usable.
    QString ReadMapFile(const std::string& path);
    // Opens the map file last chosen in the file dialog, and tells what went wrong.
    void openMap();
    QString WriteMapFile(const std::string& path) const;

    // The start's places: this window at the top of the screen, the palette docked. On
    // a screen with room for the palette neither below nor beside, this window starts
    // lower than declared, its view showing fewer cells, and the palette docks below it.
    void placeAtStart();
    // While "Lock Texture Form" is checked, puts the palette window right below this
    // one, left edges aligned, or where it lies whole on the screen beside this one.
    void dockPalette();

    MapDocument& document() { return document_; }
    const std::shared_ptr<MAP>& currentMap() const { return document_.map(); }
    // The current map file; empty while the map has none.
    const std::string& mapFileName() const { return document_.fileName(); }
    // Cells are 16 × zoomFactor pixels.
    double zoomFactor = 2;
    // False while the window starts: RedrawMap then does nothing.
    bool drawReady = false;

    // True while a rectangle is being drawn, between its first and second right click.
    bool cadre = false;
    std::int16_t selStartCol = 0;
    std::int16_t selStartRow = 0;
    std::int16_t selEndCol = 0;
    std::int16_t selEndRow = 0;
    // The first corner's cell; once committed, the rectangle's top-left and
    // bottom-right cells. Wider than a cell index, so that corners left over from a
    // larger map cannot overflow.
    int selStartIndex = 0;
    int selEndIndex = 0;

    platform::FileDialog MAPP{"Select a map ...", "Map Files|*.map", {}, {}};
    platform::FileDialog Opp{"Open palette ...", "Bmp Files|*.bmp", {}, {}};

    frmTextures* palette() const { return frmTextures_; }
    QWidget* Outer() const { return outer_; }
    QWidget* Inner() const { return inner_; }
    CellGrid* imgTile() const { return imgTile_; }
    QScrollBar* HScroll1() const { return hScroll1_; }
    QScrollBar* VScroll1() const { return vScroll1_; }
    // A menu item by its name, e.g. "mnuOpen".
    QAction* menuItem(const QString& name) const;
    // The side of a cell in pixels at the zoom in force.
    int cellSide() const;
    // Rows × Cols of the current map.
    int mapCellCount() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildView();
    void layoutOuter();
    void scrollCanvas();
    void warn(const QString& message);
    // Gives cells the current tile, or the first block for Clear, as one step; the
    // cells of a stroke join its step. Nothing when every cell has it already.
    void paintCells(const CellSet& cells, const QImage& picture, const std::string& code, int stroke);
    // The pictures the cells show now.
    CellPictures picturesOf(const CellSet& cells) const;
    // Writes the map to `path`, which becomes its file; warns and returns false when
    // that fails.
    bool saveMap(const std::string& path);
    // The pictures the cells of an edit show once it is done, and before it: their
    // codes' blocks.
    CellPictures picturesAfter(const MapEdit& edit);
    CellPictures picturesBefore(const MapEdit& edit);
    CellPictures blockPicturesOf(const CellSet& cells) const;
    // Ends the program once its changes are saved or dropped.
    void endCleanly();
    // Shows cells changed by an edit, done or undone.
    void showCells(const CellSet& cells, const CellPictures& pictures, bool resized);
    void placeShape1(const QRect& rect, bool visible);
    // Asks for one size of a new map; nothing on Cancel or an answer that is no size.
    std::optional<std::int16_t> askMapSize(const QString& prompt, const QString& title, const QString& what);
    // The events the cells' own signals do not carry: the cell under the pointer
    // while a button is held, and the second press of a double-click.
    void cellEvent(QEvent* event);
    // The Show Palette item follows the palette's visibility; a docked palette that
    // changes size is docked again, since its size decides where it fits.
    void followPalette(QEvent* event);

    platform::Platform& platform_;
    MapDocument document_;
    MapRecoveryTexts recoveryTexts_;
    JournalRecovery recovery_;
    MapDiskChangeTexts diskChangeTexts_;
    DiskChanges* diskChanges_;
    // The number of the stroke being painted, or of the last one.
    int stroke_ = 0;
    frmTextures* frmTextures_;
    QWidget* outer_ = nullptr;
    QWidget* inner_ = nullptr;
    CellGrid* imgTile_ = nullptr;
    QScrollBar* hScroll1_ = nullptr;
    QScrollBar* vScroll1_ = nullptr;
    QAction* mnuLock_ = nullptr;
    QAction* mnuShowPal_ = nullptr;
    QAction* mnuGrid_ = nullptr;
    QAction* mnuAllTop_ = nullptr;
    QAction* mnuUndo_ = nullptr;
    QAction* mnuRedo_ = nullptr;
};
