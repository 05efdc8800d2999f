// The terrain editor's commands: the tile view's redraw, which loads every visible
// picture from its file, the commands that end with it, undo and redo, the first change
// after a save with the journal on, and the tileset import.
#include "bmp.h"
#include "cellgrid.h"
#include "editorsettings.h"
#include "form1.h"
#include "form2.h"
#include "scriptedplatform.h"
#include "tempfolder.h"
#include "terraindocument.h"
#include "terrainedit.h"
#include "texturefolder.h"
#include "undohistory.h"

#include <benchmark/benchmark.h>

#include <QAction>

namespace {

// A shown main window whose view holds a distinct texture in every cell.
struct DistinctView {
    const EditorSettings& settings = tolvekSettings();
    TempFolder folder;
    ScriptedPlatform platform{settings.applicationTitle, folder.path()};
    Form1 form{platform, settings};

    DistinctView()
    {
        writeTextures(folder.path(), settings.textureFolder, settings.viewCells());
        form.document().model().width = settings.viewColumns;
        form.document().model().height = settings.viewRows;
        for (int i = 0; i < settings.viewCells(); ++i)
            form.document().model().cells(i % settings.viewColumns, i / settings.viewColumns) = std::int16_t(i);
        form.show();
    }
};

void BM_AffDistinctTextures(benchmark::State& state)
{
    DistinctView view;
    for (auto _ : state) {
        view.form.aff();
        view.form.tileView()->repaint();
    }
}
BENCHMARK(BM_AffDistinctTextures)->Unit(benchmark::kMillisecond);

void BM_PaintOneCell(benchmark::State& state)
{
    DistinctView view;
    view.form.palette()->selectCell(7);
    for (auto _ : state) {
        view.form.Image1_MouseUp(20, Qt::LeftButton);
        view.form.tileView()->repaint();
    }
}
BENCHMARK(BM_PaintOneCell)->Unit(benchmark::kMillisecond);

void BM_RemplirSelectionWholeView(benchmark::State& state)
{
    DistinctView view;
    view.form.Image1_MouseUp(0, Qt::RightButton);
    view.form.Image1_MouseUp(view.settings.viewCells() - 1, Qt::RightButton);
    view.form.palette()->selectCell(7);
    for (auto _ : state) {
        view.form.RemplirSelection();
        view.form.tileView()->repaint();
    }
}
BENCHMARK(BM_RemplirSelectionWholeView)->Unit(benchmark::kMillisecond);

// A click's paint without its redraw: what the undo step adds to the click above.
void BM_PaintStepWithoutRedraw(benchmark::State& state)
{
    DistinctView view;
    TerrainDocument& document = view.form.document();
    std::int16_t texture = 0;
    for (auto _ : state) {
        document.paint(5, 5, texture);
        document.endStroke();
        texture = std::int16_t(1 - texture);
    }
    const UndoHistory& history = document.history();
    state.counters["bytes_per_step"] = double(history.keptBytes()) / history.count();
}
BENCHMARK(BM_PaintStepWithoutRedraw)->Unit(benchmark::kMicrosecond);

// Annuler or Rétablir of a fill of the whole 1001 × 1001 grid, with the redraw.
struct WholeGridFill : DistinctView {
    WholeGridFill()
    {
        form.document().model().width = core::TerrainGrid::side;
        form.document().model().height = core::TerrainGrid::side;
        const auto edit = core::TerrainEdit::ofRectangle(form.terrain().cells, 0, 0, core::TerrainGrid::side, core::TerrainGrid::side,
            [](std::int64_t x, std::int64_t y) { return std::optional<std::int16_t>(std::int16_t((x + y) % 7)); });
        form.document().apply(edit, "Remplir Selection");
    }
    void trigger(const char* item)
    {
        form.menuItem(item)->trigger();
        form.tileView()->repaint();
    }
};

void BM_UndoWholeGridFill(benchmark::State& state)
{
    WholeGridFill fill;
    for (auto _ : state) {
        fill.trigger("Annuler");
        state.PauseTiming();
        fill.trigger("Retablir");
        state.ResumeTiming();
    }
    state.counters["bytes_per_step"] = double(fill.form.document().history().keptBytes());
}
BENCHMARK(BM_UndoWholeGridFill)->Unit(benchmark::kMillisecond);

void BM_RedoWholeGridFill(benchmark::State& state)
{
    WholeGridFill fill;
    for (auto _ : state) {
        state.PauseTiming();
        fill.trigger("Annuler");
        state.ResumeTiming();
        fill.trigger("Retablir");
    }
    state.counters["bytes_per_step"] = double(fill.form.document().history().keptBytes());
}
BENCHMARK(BM_RedoWholeGridFill)->Unit(benchmark::kMillisecond);

// A terrain of the whole grid, saved, with its journal on: the first change after a
// save begins a journal on the file. A paint of one cell, and the undo of one made
// before the save, each journal that one cell and wait for no disk, whatever the
// terrain's size; the save before each is not timed.
struct SavedWholeGrid {
    TempFolder folder;
    TerrainDocument document;
    int painted = 0;

    SavedWholeGrid()
    {
        document.journal().setFolder(folder.file("state"));
        document.model().width = core::TerrainGrid::side;
        document.model().height = core::TerrainGrid::side;
    }
    void save() { document.save(folder.file("grid.map")); }
    void paintACell()
    {
        ++painted;
        document.paint(painted % core::TerrainGrid::side, painted / core::TerrainGrid::side, std::int16_t(painted % 170 + 1));
        document.endStroke();
    }
};

void BM_FirstPaintAfterASave(benchmark::State& state)
{
    SavedWholeGrid terrain;
    for (auto _ : state) {
        state.PauseTiming();
        terrain.save();
        state.ResumeTiming();
        terrain.paintACell();
    }
}
BENCHMARK(BM_FirstPaintAfterASave)->Iterations(40)->Unit(benchmark::kMicrosecond);

void BM_UndoPastTheSave(benchmark::State& state)
{
    SavedWholeGrid terrain;
    for (auto _ : state) {
        state.PauseTiming();
        terrain.paintACell();
        terrain.save();
        state.ResumeTiming();
        terrain.document.undo();
    }
}
BENCHMARK(BM_UndoPastTheSave)->Iterations(40)->Unit(benchmark::kMicrosecond);

// The whole import of a 512 × 352 tileset into 176 texture files, dialog answered.
void BM_ChargerImage(benchmark::State& state)
{
    DistinctView view;
    core::Picture sheet = core::makePicture(512, 352);
    for (int y = 0; y < 352; ++y)
        for (int x = 0; x < 512; ++x)
            sheet.setPixel(x, y, 0xFF000000u | std::uint32_t(x * 131 + y * 7));
    const std::string tileset = view.folder.file("tileset.bmp");
    writeBytes(tileset, core::encodeBmp(sheet));
    for (auto _ : state) {
        view.platform.answerFile(QString::fromStdString(tileset));
        view.platform.answerMessage(platform::MessageAnswer::ok);
        view.form.ChargerImage();
    }
}
BENCHMARK(BM_ChargerImage)->Unit(benchmark::kMillisecond);

} // namespace
