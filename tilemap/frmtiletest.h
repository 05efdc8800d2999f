#pragma once

#include "diskchanges.h"
#include "map.h"
#include "mapdiskchangetexts.h"
#include "mapdocument.h"
#include "mapediting.h"
#include "mapfilecommands.h"
#include "maprecovery.h"
#include "mapselection.h"
#include "maptoolbox.h"
#include "maptoolrouter.h"
#include "platform.h"
#include "tools/randomblocks.h"

#include <QMainWindow>

#include <functional>
#include <memory>
#include <string>

class CellGrid;
class MapView;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QScrollBar;
class frmTextures;

// The main window of the tile-map editor: where the document of the map, its view, the
// palette window, the commands and the tools are put together. The view shows the map
// whole as a grid of cell pictures on a black canvas under two scroll bars; the window
// carries the menus and keeps the palette window docked below itself.
class frmTileTest : public QMainWindow {
    Q_OBJECT

public:
    explicit frmTileTest(platform::Platform& platform);
    ~frmTileTest() override;

    // The program's start: a blank 20 × 20 map, the palette window with "defaut.bmp".
    void load();
    // Opens a map file given on the command line as Open opens the file chosen.
    void openFile(const std::string& path) { files_.openFile(path); }
    // Offers back the edits that an earlier run of the program left unsaved.
    void recoverAtStart() { recovery_.offerAtStart(); }

    // The view laid out again at the zoom in force; every cell given the block of its
    // code, the last cell's becoming the current tile.
    void ResizeView();
    void RedrawMap();

    // The menus' commands, as their items run them. Save and Save as ... tell whether
    // the map was written.
    void mnuNew() { editing_.newMap(); }
    void mnuClear() { editing_.clear(); }
    void mnuOpen() { files_.open(); }
    bool mnuSave() { return files_.save(); }
    bool mnuSaveAs() { return files_.saveAs(); }
    void mnuLoadPal();
    void mnuFill() { editing_.fill(); }
    void mnuUndo() { editing_.undo(); }
    void mnuRedo() { editing_.redo(); }
    void mnuShowPal();
    void mnuZoom();
    void mnuGrid();
    void mnuAllTop();
    void mnuAbout();
    // Asks whether to save first; ends the program unless the user cancels or the save
    // asked for does not happen.
    void mnuQuit();
    // A press of a button on a view cell, handed to the current tool.
    void imgTile_MouseDown(int Index, Qt::MouseButton Button) { tools_.press(Index, Button); }

    // The start's places: this window at the top of the screen, the palette docked. On
    // a screen with room for the palette neither below nor beside, this window starts
    // lower than declared, its view showing fewer cells, and the palette docks below it.
    void placeAtStart();
    // While "Lock Texture Form" is checked, puts the palette window right below this
    // one, left edges aligned, or where it lies whole on the screen beside this one.
    void dockPalette();

    MapDocument& document() { return document_; }
    const MapDocument& document() const { return document_; }
    const std::shared_ptr<MAP>& currentMap() const { return document_.map(); }
    // The current map file; empty while the map has none.
    const std::string& mapFileName() const { return document_.fileName(); }

    MapView& view() const { return *view_; }
    // Cells are 16 × zoomFactor pixels.
    double zoomFactor() const;
    void setZoomFactor(double factor);
    // False while the window starts: RedrawMap then does nothing.
    bool drawReady() const;
    void setDrawReady(bool ready);
    // The rectangle being drawn or last committed.
    const MapSelection& selection() const { return selection_; }
    bool cadre() const { return selection_.cadre(); }
    int selStartIndex() const { return selection_.selStartIndex(); }
    int selEndIndex() const { return selection_.selEndIndex(); }

    platform::FileDialog Opp{"Open palette ...", "Bmp Files|*.bmp", {}, {}};

    frmTextures* palette() const { return frmTextures_; }
    QWidget* Outer() const;
    QWidget* Inner() const;
    CellGrid* imgTile() const;
    QScrollBar* HScroll1() const;
    QScrollBar* VScroll1() const;
    // A menu item by its name, e.g. "mnuOpen".
    QAction* menuItem(const QString& name) const;
    // The tools, the one in use and the random set.
    MapToolRouter& tools() { return tools_; }
    MapToolBox& toolBox() { return toolBox_; }
    const BrushTool& brush() const { return toolBox_.brush(); }
    RandomBlocks& randomBlocks() { return random_; }
    // What the status line says of the tool in use.
    QString toolStatus() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void buildToolsMenu();
    // A tool of the Tools menu, checked while it is the one in use; the status line
    // tells `status` when it is chosen.
    QAction* addTool(QMenu* menu, const QString& name, const QString& caption, const QKeySequence& key, ViewTool* tool,
        std::function<QString()> status);
    void warn(const QString& message);
    // Ends the program once its changes are saved or dropped.
    void endCleanly();
    // The Show Palette item follows the palette's visibility; a docked palette that
    // changes size is docked again, since its size decides where it fits.
    void followPalette(QEvent* event);

    platform::Platform& platform_;
    MapDocument document_;
    MapDiskChangeTexts diskChangeTexts_;
    DiskChanges* diskChanges_;
    frmTextures* frmTextures_;
    MapView* view_;
    MapRecovery recovery_;
    MapSelection selection_;
    RandomBlocks random_;
    MapEditing editing_;
    MapFileCommands files_;
    MapToolBox toolBox_;
    MapToolRouter tools_;
    QLabel* toolStatus_ = nullptr;
    QActionGroup* toolGroup_ = nullptr;
    QAction* mnuLock_ = nullptr;
    QAction* mnuShowPal_ = nullptr;
    QAction* mnuGrid_ = nullptr;
    QAction* mnuAllTop_ = nullptr;
    QAction* mnuUndo_ = nullptr;
    QAction* mnuRedo_ = nullptr;
};
