// The terrain editor's commands: the tile view's whole redraw, the commands that end
// with it, a click that paints a cell and a step of a 9 × 9 brush stroke with the
// redraw of their cells, undo and redo, the first change after a save, and the tileset
// import. The window is on the screen and journals its changes
// as the program does; each round ends once the view drew what it changed.
#include "bmp.h"
#include "brushtool.h"
#include "cellgrid.h"
#include "editorsettings.h"
#include "form1.h"
#include "form2.h"
#include "journalingplatform.h"
#include "scriptedplatform.h"
#include "tempfolder.h"
#include "terraindocument.h"
#include "terrainedit.h"
#include "texturefolder.h"
#include "undohistory.h"
#include "viewpaints.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QMouseEvent>
#include <QTest>

#include <optional>

namespace {

// A main window on the screen whose view holds a distinct texture in every cell, its
// terrain saved, so that its journal begins from the file as after an open.
struct DistinctView {
    const EditorSettings& settings = tolvekSettings();
    TempFolder folder;
    ScriptedPlatform platform{settings.applicationTitle, folder.path()};
    Form1 form{journaling(platform, folder), settings};
    std::optional<ViewPaints> paints;

    DistinctView()
    {
        writeTextures(folder.path(), settings.textureFolder, settings.viewCells());
        form.document().model().width = settings.viewColumns;
        form.document().model().height = settings.viewRows;
        for (int i = 0; i < settings.viewCells(); ++i)
            form.document().model().cells(i % settings.viewColumns, i / settings.viewColumns) = std::int16_t(i);
        save();
        form.show();
        form.aff();
        paints.emplace(std::vector<QWidget*>{form.tileView()});
    }
    void save() { form.document().save(folder.file("terrain.map")); }
    // A press and a release of the button over view cell `index`, as the user's hand gives them.
    void click(int index, Qt::MouseButton button)
    {
        QTest::mouseClick(form.tileView(), button, {}, form.tileView()->cell(index).rect.center());
    }
    // Each round paints another texture than the last, so that every one changes the cells.
    // The rounds are counted here: the benchmark's own count moves only between runs.
    void selectNextTexture() { form.palette()->selectCell(7 + int(++rounds % 2)); }
    std::int64_t rounds = 0;
};

void BM_AffDistinctTextures(benchmark::State& state)
{
    DistinctView view;
    for (auto _ : state) {
        view.form.aff();
        if (!view.paints->drawn(state))
            break;
    }
    view.paints->count(state);
}
BENCHMARK(BM_AffDistinctTextures)->UseRealTime()->Unit(benchmark::kMillisecond);

// A left click that paints one cell, from the press to the cell drawn on the screen:
// what the redraw after a one-cell paint costs, with the small paint step
// (BM_PaintStepWithoutRedraw) in it. A view cell is 33 × 32 pixels.
void BM_PaintOneCell(benchmark::State& state)
{
    DistinctView view;
    for (auto _ : state) {
        state.PauseTiming();
        view.selectNextTexture();
        ViewPaints::settle();
        state.ResumeTiming();
        view.click(20, Qt::LeftButton);
        if (!view.paints->drawn(state))
            break;
    }
    view.paints->count(state);
}
BENCHMARK(BM_PaintOneCell)->UseRealTime()->Unit(benchmark::kMillisecond);

// A step of a stroke of the 9 × 9 brush, [ pressed up to its largest size: the pointer,
// its button held, moves on by one cell, from the move to the square's cells drawn on the
// screen. Each step paints another texture than the last, so that all 81 cells change.
void BM_BrushStep9x9(benchmark::State& state)
{
    DistinctView view;
    CellGrid& cells = *view.form.tileView();
    for (int press = 0; press < 4; ++press)
        QTest::keyClick(&cells, Qt::Key_BracketRight);
    if (view.form.brush().side() != 9) {
        state.SkipWithError("the brush did not reach 9 × 9");
        return;
    }
    // Squares centred on view cells (6, 6) and (7, 6), inside the 18 × 13 view.
    const int centres[2] = {6 * view.settings.viewColumns + 6, 6 * view.settings.viewColumns + 7};
    const auto drag = [&](QEvent::Type type, int index, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPoint at = cells.cell(index).rect.center();
        QMouseEvent event(type, at, cells.mapToGlobal(at), button, held, {});
        QCoreApplication::sendEvent(&cells, &event);
    };
    drag(QEvent::MouseButtonPress, centres[0], Qt::LeftButton, Qt::LeftButton);
    for (auto _ : state) {
        state.PauseTiming();
        view.selectNextTexture();
        ViewPaints::settle();
        state.ResumeTiming();
        drag(QEvent::MouseMove, centres[view.rounds % 2], Qt::NoButton, Qt::LeftButton);
        if (!view.paints->drawn(state))
            break;
    }
    drag(QEvent::MouseButtonRelease, centres[view.rounds % 2], Qt::LeftButton, Qt::NoButton);
    view.paints->count(state);
}
BENCHMARK(BM_BrushStep9x9)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RemplirSelectionWholeView(benchmark::State& state)
{
    DistinctView view;
    view.click(0, Qt::RightButton);
    view.click(view.settings.viewCells() - 1, Qt::RightButton);
    for (auto _ : state) {
        state.PauseTiming();
        view.selectNextTexture();
        ViewPaints::settle();
        state.ResumeTiming();
        view.form.RemplirSelection();
        if (!view.paints->drawn(state))
            break;
    }
    view.paints->count(state);
}
BENCHMARK(BM_RemplirSelectionWholeView)->UseRealTime()->Unit(benchmark::kMillisecond);

// A click's paint without its redraw: what the undo step adds to the click above.
void BM_PaintStepWithoutRedraw(benchmark::State& state)
{
    DistinctView view;
    TerrainDocument& document = view.form.document();
    std::int16_t texture = 0;
    for (auto _ : state) {
        document.paint(5, 5, texture);
        document.endStroke();
        // The texture alternates between 0 and 1, so each paint after the first differs from the
        // one before it and has a change to record.
        texture = std::int16_t(1 - texture);
    }
    const UndoHistory& history = document.history();
    // This is an average over the steps the history holds at the end, not over the iterations run.
    state.counters["bytes_per_step"] = double(history.keptBytes()) / history.count();
}
BENCHMARK(BM_PaintStepWithoutRedraw)->Unit(benchmark::kMicrosecond);

// Annuler or Rétablir of a fill of the whole 1001 × 1001 grid, with the redraw.
struct WholeGridFill : DistinctView {
    WholeGridFill()
    {
        form.document().model().width = core::TerrainGrid::side;
        form.document().model().height = core::TerrainGrid::side;
        save();
        const auto edit = core::TerrainEdit::ofRectangle(form.terrain().cells, 0, 0, core::TerrainGrid::side, core::TerrainGrid::side,
            [](std::int64_t x, std::int64_t y) { return std::optional<std::int16_t>(std::int16_t((x + y) % 7)); });
        form.document().apply(edit, "Remplir Selection");
    }
    // The item's command, timed with its redraw, or done untimed.
    bool timed(benchmark::State& state, const char* item)
    {
        form.menuItem(item)->trigger();
        return paints->drawn(state);
    }
    bool untimed(benchmark::State& state, const char* item)
    {
        state.PauseTiming();
        form.menuItem(item)->trigger();
        const bool drawn = paints->drawnUntimed(state);
        state.ResumeTiming();
        return drawn;
    }
};

void BM_UndoWholeGridFill(benchmark::State& state)
{
    WholeGridFill fill;
    for (auto _ : state)
        if (!fill.timed(state, "Annuler") || !fill.untimed(state, "Retablir"))
            break;
    fill.paints->count(state);
    state.counters["bytes_per_step"] = double(fill.form.document().history().keptBytes());
}
BENCHMARK(BM_UndoWholeGridFill)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RedoWholeGridFill(benchmark::State& state)
{
    WholeGridFill fill;
    for (auto _ : state)
        if (!fill.untimed(state, "Annuler") || !fill.timed(state, "Retablir"))
            break;
    fill.paints->count(state);
    state.counters["bytes_per_step"] = double(fill.form.document().history().keptBytes());
}
BENCHMARK(BM_RedoWholeGridFill)->UseRealTime()->Unit(benchmark::kMillisecond);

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
    // The largest colour value is 511 * 131 + 351 * 7 = 69,398, which stays below the top byte, so
    // every pixel keeps the alpha 0xFF.
    core::Picture sheet = core::makePicture(512, 352);
    for (int y = 0; y < 352; ++y)
        for (int x = 0; x < 512; ++x)
            sheet.setPixel(x, y, 0xFF000000u | std::uint32_t(x * 131 + y * 7));
    const std::string tileset = view.folder.file("tileset.bmp");
    writeBytes(tileset, core::encodeBmp(sheet));
    for (auto _ : state) {
        // Both answers are given anew in each round and ahead of the command, since nothing here
        // could supply them once the call has begun.
        view.platform.answerFile(QString::fromStdString(tileset));
        view.platform.answerMessage(platform::MessageAnswer::ok);
        view.form.ChargerImage();
    }
}
BENCHMARK(BM_ChargerImage)->Unit(benchmark::kMillisecond);

} // namespace
