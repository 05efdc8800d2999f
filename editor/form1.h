#pragma once

#include "editorsettings.h"
#include "journalrecovery.h"
#include "platform.h"
#include "terraindocument.h"
#include "terrainrecoverytexts.h"
#include "terrainmap.h"
#include "texturepictures.h"

#include <QMainWindow>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class BrushTool;
class CellGrid;
class TileView;
class TileViewToolHost;
class TileViewTools;
class Form2;
class Form6;
class Frame2;
class OverviewWindow;
class QKeyEvent;
class QLabel;
class QAction;
class QMenu;
class QGroupBox;
class QScrollBar;
class QToolBar;

// The main window of the terrain editor: it holds the terrain's document and the
// editing state around it (view, selection, clipboard), shows a window of the terrain
// as pictures (the tile view), and carries the menus. Every change of the terrain is
// an edit of the document. The texture palette is its companion window.
class Form1 : public QMainWindow {
    Q_OBJECT

public:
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
    void aff();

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

    // Reads a terrain file into the terrain; returns whether it did. Why it did not, or
    // what the file lacked, is added to `messages`. A file refused changes nothing.
    bool loadTerrainFile(const std::string& path, QStringList& messages);
    // Opens the terrain file last chosen in the file dialog, and tells what went wrong.
    void openTerrain();
    // Opens the project of that name, its name already checked, and tells what went wrong.
    void openProject(const QString& name);
    // Writes the terrain to a file; returns why it failed, empty on success.
    QString saveTerrainFile(const std::string& path);

    // The scroll bars' maxima, as 16-bit values; a value beyond 16 bits leaves its maximum.
    void setScrollMaxima(std::int64_t horizontal, std::int64_t vertical);
    std::int16_t horizontalMaximum() const;
    std::int16_t verticalMaximum() const;

    const EditorSettings& settings() const { return settings_; }
    TerrainDocument& document() { return document_; }
    const core::TerrainMap& terrain() const { return document_.terrain(); }
    // Unsaved terrain edits, or project or dialogue texts changed since they were read
    // or saved.
    bool hasUnsavedChanges() const;
    const core::TerrainClipboard& clipboard() const { return clipboard_; }
    // The scroll origin.
    const core::Viewport& view() const;
    const core::TileSelection& selection() const { return selection_; }

    platform::FileDialog CommonDialog1{"Tolvek", {}, {}, {}};

    Form2* palette() const { return form2_; }
    Form6* collisionEditor() const { return form6_; }
    OverviewWindow* overview() const { return overview_; }
    // The terrain cells of the outlined selection at the scroll origin in force; nothing
    // before the first selection, and in the build that fills at the second corner.
    std::optional<QRect> selectedCells() const;
    Frame2* textPanel() const { return frame2_; }
    QGroupBox* Frame1() const { return frame1_; }
    QToolBar* Toolbar1() const { return toolbar1_; }
    CellGrid* tileView() const;
    QScrollBar* HScroll1() const;
    QScrollBar* VScroll1() const;
    TileView& tiles() const { return *tiles_; }
    TileViewTools& tools() const { return *tools_; }
    BrushTool& brush() const { return *brush_; }
    // What the current tool tells, such as the brush's size.
    QLabel* statusLine() const { return statusLine_; }
    // A menu command by its item name, e.g. "ouvrir".
    QAction* menuItem(const QString& name) const;
    // The selection outline, in twips of the terrain frame.
    QRect Shape1() const { return shape1_; }

signals:
    // A selection was outlined.
    void selectionMoved();
    // The tileset import replaced texture pictures.
    void texturesReplaced();

protected:
    void closeEvent(QCloseEvent* event) override;
    // The tile view's keys.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildUndoItems(QMenu& menu);
    void buildOverviewItem(QMenu& menu);
    void buildToolsMenu();
    // Whether a command throws the dialogue text away too: only the end of the program.
    enum class Dialogue { kept, asked };
    // When there are unsaved changes, asks whether to save them first; false when the
    // command must stop: Cancel, or a save that was cancelled or failed.
    bool askToSaveChanges(Dialogue dialogue = Dialogue::kept);
    QString unsavedChangesQuestion(bool terrain, bool dialogue) const;
    // Shows the document a journal gave back: its project, its size and its cells.
    void showRecovered();
    // Asks before a project's first save writes over files of its name that it did not
    // read; whether to go on.
    bool mayReplaceProjectFiles();
    bool projectIsOpen() const;
    // Sauver Projet and Enregister Terrain; whether every file was written.
    bool saveProject();
    bool saveTerrainAs();
    void buildToolbar(QWidget* central);
    void buildTerrainFrame(QWidget* central);
    void buildTools();
    void buildImportPictures(QWidget* central);
    // The views show the texture pictures as the import left them.
    void showReplacedTextures();
    // Puts back the textures of a tileset import that a crash interrupted.
    void recoverInterruptedImport();
    // Holds every command back while the import lets events in.
    void setCommandsEnabled(bool enabled);
    std::string projectFile(const char* extension) const;
    std::string projectFileOf(const std::string& name, const char* extension) const;
    // Tells the user why a name can be no project's, followed by the outcome; true then.
    bool refusedProjectName(const QString& name, const QString& outcome);
    void warn(const QString& message);
    // The collision editor's marks are no part of the document: before the program
    // ends, it asks for them on its own. False when the end must stop.
    bool collisionMarksSavedOrDropped();
    // Ends the program once its changes are saved or dropped.
    void endCleanly();
    // Counts a corner release; true once it completed the selection, corners ordered.
    bool takeCorner(int index);
    void fillSelection(std::int16_t texture);
    void placeShape1(const QRect& twips);
    // Asks for a new terrain's width and height, each a whole number of 1 to 1001.
    bool askNewSize(std::int32_t& width, std::int32_t& height, const QString& unchanged);
    // The palette's texture, or nothing when its text is no 16-bit number.
    std::optional<std::int16_t> selectedTexture() const;
    // An edit of the selected terrain cells to what `valueAt(x, y)` gives, for
    // selection offsets x and y; a cell given no value keeps its number.
    template <class ValueAt>
    core::TerrainEdit editOfSelection(ValueAt valueAt) const;
    void setSize(std::int32_t width, std::int32_t height, const QString& command);
    // Asks for a size with an input box; nothing on Cancel or when the answer is no
    // whole number of `lowest` to `highest`, which the user is told. A lowest of
    // INT32_MIN sets no lower limit.
    std::optional<std::int32_t> askSize(const QString& prompt, std::int32_t lowest, std::int32_t highest, const QString& unchanged);

    platform::Platform& platform_;
    const EditorSettings& settings_;
    TerrainDocument document_;
    TerrainRecoveryTexts recoveryTexts_;
    JournalRecovery recovery_;
    TexturePictures pictures_;
    Form2* form2_;
    Form6* form6_ = nullptr;
    OverviewWindow* overview_ = nullptr;
    QToolBar* toolbar1_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    Frame2* frame2_ = nullptr;
    QLabel* picture1_ = nullptr;
    QLabel* picture2_ = nullptr;
    TileView* tiles_ = nullptr;
    std::unique_ptr<TileViewToolHost> toolHost_;
    std::unique_ptr<BrushTool> brush_;
    TileViewTools* tools_ = nullptr;
    QLabel* statusLine_ = nullptr;
    core::TerrainClipboard clipboard_;
    core::TileSelection selection_;
    QRect shape1_;
    bool selectionOutlined_ = false;
};
