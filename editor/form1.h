#pragma once

#include "diskchanges.h"
#include "editorsettings.h"
#include "journalrecovery.h"
#include "platform.h"
#include "randomtextures.h"
#include "terraincommands.h"
#include "terraindiskchangetexts.h"
#include "terraindocument.h"
#include "terrainmap.h"
#include "terrainrecoverytexts.h"
#include "terraintools.h"
#include "texturepictures.h"
#include "tileview.h"
#include "unsavedchanges.h"
#include "viewselection.h"

#include <QKeySequence>
#include <QMainWindow>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BrushTool;
class CellGrid;
class Form2;
class Form6;
class Frame2;
class OverviewWindow;
class ProjectCommands;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QScrollBar;
class QToolBar;
class TerrainFileCommands;
class TilesetImport;
class TileViewTools;

class Form1;
// A command of the main window.
using Form1Command = void (Form1::*)();

// A menu item: a caption of "-" makes a separator.
struct MenuItem {
    QString name;
    QString caption;
    Form1Command command = nullptr;
    QKeySequence shortcut;
};

// A menu of the menu bar; one without items runs its own command.
struct Menu {
    QString name;
    QString caption;
    std::vector<MenuItem> items;
    Form1Command command = nullptr;
};

// The main window of the terrain editor: it puts together the terrain's document, the
// tile view with its tools and selection, the menus, the toolbar and the companion
// windows (the texture palette, the overview, the collision editor). The commands are
// classes of their own over the document; every change of the terrain is an edit of it.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
    // The menus of a build and the handlers in which the builds differ.
    struct Variant {
        std::vector<Menu> menus;
        // A release of any button but the left one on view cell `index`.
        void (Form1::*cornerRelease)(int index) = nullptr;
        // A move over view cell `index`; nothing when empty.
        void (Form1::*pointerMove)(int index) = nullptr;
        // Copier and Coller, and the stamp that lays what Copier took.
        bool copies = false;
    };

    Form1(platform::Platform& platform, const EditorSettings& settings);
    ~Form1() override;

    // The window's start: puts back the textures of an import that a crash interrupted,
    // shows the palette, sets a 3 × 3 terrain and draws the view.
    void load();
    // Offers back the edits that an earlier run of the program left unsaved.
    void recoverAtStart();
    // Opens a file given on the command line: a terrain of the game's data/ folder with a
    // character file (.per) of the same name beside it as that project, when the build
    // has projects; any other file as Ouvrir Terrain opens the file chosen.
    void openFile(const std::string& path);

    // Redraws every view cell from the terrain and the scroll origin.
    void aff() { tiles_->redraw(); }

    // The mouse on the tile view, as the view tells it: the left button goes to the
    // current tool, a release of any other sets a selection corner, and a move shows
    // the pointed terrain cell in the caption.
    void Image1_MouseUp(int index, Qt::MouseButton button);
    void Image1_MouseMove(int index);
    void Image1_MouseDrag(int index, Qt::MouseButton button);

    // The handlers in which the builds differ. The full editor outlines the selection
    // at its second corner and shows the pointed cell in the caption; the reduced
    // build fills the rectangle at its second corner.
    void setCorner(int index);
    void fillAtSecondCorner(int index);
    void showPointedCell(int index);

    // Fichier
    void Nouveau();
    // The reduced build's New: a blank terrain of the size asked for.
    void NouveauTerrain();
    void OuvrirSimple();
    void SauverProjet();
    void ouvrir();
    void EnregisterSous();
    void Quitter();
    // Annuler and Rétablir, after the declared items of the Terrain menu.
    void Annuler();
    void Retablir();
    // Terrain
    void Copier();
    void Coller();
    void RemplirSelection();
    void RemplirSelectionExtra();
    void AgrandirTerrain();
    void AfficherlesTextures();
    void ChargerImage();
    void CreeFichierDeColltion();
    // Aperçu, after the declared items of the Terrain menu: the overview window.
    void Apercu();
    // A Propos
    void APropos();

    // The toolbar: each button is told by its key.
    void Toolbar1_ButtonClick(const QString& key);
    // Starts the game program of the program folder, without waiting for it.
    void lancer();

    // The scroll bars' maxima, as 16-bit values; a value beyond 16 bits leaves its maximum.
    void setScrollMaxima(std::int64_t horizontal, std::int64_t vertical) { tiles_->setScrollMaxima(horizontal, vertical); }
    std::int16_t horizontalMaximum() const { return tiles_->horizontalMaximum(); }
    std::int16_t verticalMaximum() const { return tiles_->verticalMaximum(); }

    const EditorSettings& settings() const { return settings_; }
    TerrainDocument& document() { return document_; }
    const core::TerrainMap& terrain() const { return document_.terrain(); }
    // Unsaved terrain edits, or project or dialogue texts changed since they were read
    // or saved.
    bool hasUnsavedChanges() const { return unsaved_->any(); }
    const core::TerrainClipboard& clipboard() const { return terrainCommands_->clipboard(); }
    // The scroll origin.
    const core::Viewport& view() const { return tiles_->origin(); }
    const core::TileSelection& selection() const { return selection_->selection(); }
    const platform::FileDialog& CommonDialog1() const { return commonDialog1_; }

    Form2* palette() const { return form2_; }
    Form6* collisionEditor() const { return form6_; }
    OverviewWindow* overview() const { return overview_; }
    // The terrain cells of the outlined selection at the scroll origin in force; nothing
    // before the first selection, and in the build that fills at the second corner.
    std::optional<QRect> selectedCells() const { return selection_->selectedCells(); }
    Frame2* textPanel() const { return frame2_; }
    QGroupBox* Frame1() const { return frame1_; }
    QToolBar* Toolbar1() const { return toolbar1_; }
    CellGrid* tileView() const { return tiles_->cells(); }
    QScrollBar* HScroll1() const { return tiles_->horizontalBar(); }
    QScrollBar* VScroll1() const { return tiles_->verticalBar(); }
    TileView& tiles() const { return *tiles_; }
    const ViewSelection& viewSelection() const { return *selection_; }
    TileViewTools& tools() const { return tools_->router(); }
    BrushTool& brush() const { return tools_->brush(); }
    // What the current tool tells, such as the brush's size.
    QLabel* statusLine() const { return tools_->statusLine(); }
    // A menu command by its item name, e.g. "ouvrir".
    QAction* menuItem(const QString& name) const;
    // The selection outline, in twips of the terrain frame.
    QRect Shape1() const { return selection_->shape(); }

signals:
    // The tileset import replaced texture pictures.
    void texturesReplaced();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The tile view's keys.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildCommands();
    void buildMenus();
    void buildUndoItems(QMenu& menu);
    void buildOverviewItem(QMenu& menu);
    void buildToolbar(QWidget* central);
    void buildTerrainFrame(QWidget* central);
    void buildTools();
    // The overview window, made at its first use.
    OverviewWindow& overviewWindow();
    // Shows the document a journal gave back: its project, its size and its cells.
    void showRecovered();
    // Holds every command back while the import lets events in.
    void setCommandsEnabled(bool enabled);
    void warn(const QString& message);
    // The collision editor's marks are no part of the document: before the program
    // ends, it asks for them on its own. False when the end must stop.
    bool collisionMarksSavedOrDropped();
    // Ends the program once its changes are saved or dropped.
    void endCleanly();

    platform::Platform& platform_;
    const EditorSettings& settings_;
    const Variant& variant_;
    TerrainDocument document_;
    TerrainRecoveryTexts recoveryTexts_;
    JournalRecovery recovery_;
    TerrainDiskChangeTexts diskChangeTexts_;
    DiskChanges* diskChanges_;
    TexturePictures pictures_;
    RandomTextures random_;
    platform::FileDialog commonDialog1_{"Tolvek", {}, {}, {}};
    Form2* form2_;
    Form6* form6_ = nullptr;
    OverviewWindow* overview_ = nullptr;
    QToolBar* toolbar1_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    Frame2* frame2_ = nullptr;
    TileView* tiles_ = nullptr;
    ViewSelection* selection_ = nullptr;
    std::unique_ptr<UnsavedChanges> unsaved_;
    std::unique_ptr<TerrainFileCommands> files_;
    std::unique_ptr<ProjectCommands> projects_;
    std::unique_ptr<TerrainCommands> terrainCommands_;
    TilesetImport* import_ = nullptr;
    TerrainTools* tools_ = nullptr;
};

// The menus and handlers of a build.
const Form1::Variant& form1Variant(EditorSettings::Build build);
