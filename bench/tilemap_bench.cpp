// The tile-map editor with its largest map: opening a 181 × 181 map file (its redraw
// included), painting the view at zoom 1 and at zoom 2, filling and clearing the whole
// map with the repaint they cause, undoing and redoing the fill, a click that paints a
// cell with its undo step and its redraw, a step of a 9 × 9 brush stroke with the
// redraw of its cells, the first change after a save, the bytes an undo step keeps,
// and the program's peak memory. The windows are on the screen and journal the map's
// changes as the program does; each round that changes what the view shows ends once
// the view drew it.
#include "bmp.h"
#include "brushtool.h"
#include "cellgrid.h"
#include "frmtextures.h"
#include "frmtiletest.h"
#include "journalingplatform.h"
#include "scriptedplatform.h"
#include "tempfolder.h"
#include "viewpaints.h"

#include <QMouseEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <memory>
#include <optional>

namespace {

constexpr int side = 181;

// A program folder with a 512 × 352 palette of distinct blocks and a 181 × 181 map
// that uses all of them.
struct ProgramFolder {
    ProgramFolder()
    {
        core::Picture palette = core::makePicture(512, 352);
        for (int y = 0; y < palette.height; ++y)
            for (int x = 0; x < palette.width; ++x)
                palette.setPixel(x, y, 0xFF000000u | std::uint32_t(x / 32 * 16) << 16 | std::uint32_t(y / 32 * 20) << 8 | std::uint32_t((x ^ y) & 0xFF));
        writeBytes(folder.file("defaut.bmp"), core::encodeBmp(palette));
        std::string map = std::to_string(side) + "\r\n" + std::to_string(side) + "\r\n";
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c) {
                map += "0123456789ABCDEF"[(c * 7 + r) % 16];
                map += "0123456789A"[(c + r * 3) % 11];
            }
            map += "\r\n";
        }
        writeBytes(mapFile(), map);
    }

    std::string mapFile() const { return folder.file("large.map"); }

    TempFolder folder;
};

// The editor's windows on the screen, their view's paints counted.
struct Editor {
    explicit Editor(const ProgramFolder& program)
        : platform("BrannicOskaro", program.folder.path())
        , window(journaling(platform, program.folder))
    {
        window.load();
        paints.emplace(std::vector<QWidget*>{window.imgTile()});
    }

    void open(const std::string& path)
    {
        platform.answerFile(QString::fromStdString(path));
        window.mnuOpen();
    }
    // Opened untimed, drawn.
    void openUntimed(benchmark::State& state, const std::string& path)
    {
        open(path);
        paints->drawnUntimed(state);
    }

    ScriptedPlatform platform;
    frmTileTest window;
    std::optional<ViewPaints> paints;
};

long peakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

void BM_OpenLargestMap(benchmark::State& state)
{
    ProgramFolder program;
    Editor editor(program);
    for (auto _ : state) {
        editor.open(program.mapFile());
        if (!editor.paints->drawn(state))
            break;
    }
    editor.paints->count(state);
    state.counters["peak_rss_MB"] = double(peakResidentMegabytes());
}
BENCHMARK(BM_OpenLargestMap)->UseRealTime()->Unit(benchmark::kMillisecond);

// The first open also loads the 32,761 cells.
void BM_OpenLargestMapFirstTime(benchmark::State& state)
{
    ProgramFolder program;
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>(program);
        state.ResumeTiming();
        editor->open(program.mapFile());
        const bool drawn = editor->paints->drawn(state);
        state.PauseTiming();
        editor.reset();
        state.ResumeTiming();
        if (!drawn)
            break;
    }
}
BENCHMARK(BM_OpenLargestMapFirstTime)->UseRealTime()->Unit(benchmark::kMillisecond);

// The whole view drawn again, as when the window is uncovered.
void paintView(benchmark::State& state, double zoom)
{
    ProgramFolder program;
    Editor editor(program);
    editor.open(program.mapFile());
    editor.window.setZoomFactor(zoom);
    editor.window.ResizeView();
    editor.paints->drawnUntimed(state);
    for (auto _ : state) {
        editor.window.imgTile()->update();
        if (!editor.paints->drawn(state))
            break;
    }
    editor.paints->count(state);
    int visible = 0;
    const QRect shown = editor.window.Outer()->rect().translated(-editor.window.Inner()->pos());
    for (int i = 0; i < editor.window.imgTile()->cellCount(); ++i)
        visible += editor.window.imgTile()->cell(i).rect.intersects(shown);
    state.counters["visible_cells"] = visible;
}

void BM_PaintZoom1(benchmark::State& state)
{
    paintView(state, 1);
}
BENCHMARK(BM_PaintZoom1)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PaintZoom2(benchmark::State& state)
{
    paintView(state, 2);
}
BENCHMARK(BM_PaintZoom2)->UseRealTime()->Unit(benchmark::kMillisecond);

// A command over every cell of the largest map, at the start-up zoom, followed by the
// repaint of the view it causes. Before each round the untimed `before` gives every
// cell another tile than the command's, so that every round changes every cell.
void commandOnWholeMap(benchmark::State& state, void (frmTileTest::*command)(), void (frmTileTest::*before)() = nullptr)
{
    ProgramFolder program;
    Editor editor(program);
    editor.openUntimed(state, program.mapFile());
    frmTileTest& window = editor.window;
    window.imgTile_MouseDown(0, Qt::RightButton);
    window.imgTile_MouseDown(side * side - 1, Qt::RightButton);
    int block = 0;
    for (auto _ : state) {
        block = 1 - block;
        window.palette()->takeBlock(block + 1, block + 1);
        if (before) {
            state.PauseTiming();
            (window.*before)();
            const bool drawn = editor.paints->drawnUntimed(state);
            state.ResumeTiming();
            if (!drawn)
                break;
        }
        (window.*command)();
        if (!editor.paints->drawn(state))
            break;
    }
    editor.paints->count(state);
}

void BM_FillWholeMap(benchmark::State& state)
{
    commandOnWholeMap(state, &frmTileTest::mnuFill);
}
BENCHMARK(BM_FillWholeMap)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_ClearWholeMap(benchmark::State& state)
{
    commandOnWholeMap(state, &frmTileTest::mnuClear, &frmTileTest::mnuFill);
}
BENCHMARK(BM_ClearWholeMap)->UseRealTime()->Unit(benchmark::kMillisecond);

// Undo, or redo, of a fill of the whole largest map, with the repaint it causes; the
// other half of each round is not timed.
void undoOrRedoWholeMapFill(benchmark::State& state, bool timeUndo)
{
    ProgramFolder program;
    Editor editor(program);
    editor.open(program.mapFile());
    frmTileTest& window = editor.window;
    window.imgTile_MouseDown(0, Qt::RightButton);
    window.imgTile_MouseDown(side * side - 1, Qt::RightButton);
    window.palette()->takeBlock(15, 10);
    window.mnuFill();
    // A round of redo begins with the fill undone.
    if (!timeUndo)
        window.mnuUndo();
    editor.paints->drawnUntimed(state);
    for (auto _ : state) {
        timeUndo ? window.mnuUndo() : window.mnuRedo();
        if (!editor.paints->drawn(state))
            break;
        state.PauseTiming();
        timeUndo ? window.mnuRedo() : window.mnuUndo();
        const bool drawn = editor.paints->drawnUntimed(state);
        state.ResumeTiming();
        if (!drawn)
            break;
    }
    editor.paints->count(state);
    state.counters["step_bytes"] = double(window.document().history().keptBytes());
}

void BM_UndoWholeMapFill(benchmark::State& state)
{
    undoOrRedoWholeMapFill(state, true);
}
BENCHMARK(BM_UndoWholeMapFill)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_RedoWholeMapFill(benchmark::State& state)
{
    undoOrRedoWholeMapFill(state, false);
}
BENCHMARK(BM_RedoWholeMapFill)->UseRealTime()->Unit(benchmark::kMillisecond);

// A left click that paints one cell of the largest map, from the press to the cell
// drawn on the screen, its undo step included: what the redraw after a one-cell paint
// costs. Each click paints another tile than the last, so that every one is a step.
void BM_PaintClick(benchmark::State& state)
{
    ProgramFolder program;
    Editor editor(program);
    editor.openUntimed(state, program.mapFile());
    frmTileTest& window = editor.window;
    CellGrid& view = *window.imgTile();
    const QPoint shownCell = view.cell(side * 3 + 3).rect.center();
    int block = 0;
    for (auto _ : state) {
        block = 1 - block;
        state.PauseTiming();
        window.palette()->takeBlock(block, 2);
        ViewPaints::settle();
        state.ResumeTiming();
        QTest::mouseClick(&view, Qt::LeftButton, {}, shownCell);
        if (!editor.paints->drawn(state))
            break;
    }
    editor.paints->count(state);
    state.counters["steps"] = window.document().history().count();
}
BENCHMARK(BM_PaintClick)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A step of a stroke of the 9 × 9 brush, [ pressed up to its largest size: the pointer,
// its button held, moves on by one cell along a row, from the move to the cells drawn
// on the screen. A stroke paints each cell once, so a step paints the square's new
// column of 9 cells. Each stroke runs 8 steps and paints another tile than the last;
// its press and release are not timed.
void BM_BrushStep9x9(benchmark::State& state)
{
    ProgramFolder program;
    Editor editor(program);
    editor.openUntimed(state, program.mapFile());
    frmTileTest& window = editor.window;
    CellGrid& view = *window.imgTile();
    for (int press = 0; press < 4; ++press)
        QTest::keyClick(&view, Qt::Key_BracketRight);
    if (window.brush().size() != 9) {
        state.SkipWithError("the brush did not reach 9 × 9");
        return;
    }
    const auto send = [&](QEvent::Type type, int index, Qt::MouseButton button, Qt::MouseButtons held) {
        const QPoint at = view.cell(index).rect.center();
        QMouseEvent event(type, at, view.mapToGlobal(at), button, held, {});
        QCoreApplication::sendEvent(&view, &event);
    };
    // Squares centred on row 5, from column 5 to 13: all of them in the view.
    constexpr int row = 5;
    constexpr int first = 5;
    constexpr int steps = 8;
    const QRect shown = window.Outer()->rect().translated(-window.Inner()->pos());
    if (!shown.contains(view.cell((row + 4) * side + first + steps + 4).rect)) {
        state.SkipWithError("the squares do not lie in the view");
        return;
    }
    int step = steps;
    int block = 0;
    for (auto _ : state) {
        if (step == steps) {
            state.PauseTiming();
            if (block != 0)
                send(QEvent::MouseButtonRelease, row * side + first + step, Qt::LeftButton, Qt::NoButton);
            block = block % 2 + 1;
            window.palette()->takeBlock(block, 2);
            send(QEvent::MouseButtonPress, row * side + first, Qt::LeftButton, Qt::LeftButton);
            step = 0;
            const bool drawn = editor.paints->drawnUntimed(state);
            state.ResumeTiming();
            if (!drawn)
                break;
        }
        ++step;
        send(QEvent::MouseMove, row * side + first + step, Qt::NoButton, Qt::LeftButton);
        if (!editor.paints->drawn(state))
            break;
    }
    send(QEvent::MouseButtonRelease, row * side + first + step, Qt::LeftButton, Qt::NoButton);
    editor.paints->count(state);
}
BENCHMARK(BM_BrushStep9x9)->UseRealTime()->Unit(benchmark::kMicrosecond);

// The first change after a save of the largest map, with the journal on: a click that
// paints one cell, or the undo of one made before the save. Each journals the one cell
// and waits for no disk; the save before each is not timed.
void firstChangeAfterASave(benchmark::State& state, bool undo)
{
    ProgramFolder program;
    Editor editor(program);
    editor.open(program.mapFile());
    frmTileTest& window = editor.window;
    const int cell = side * 90 + 90;
    int block = 0;
    for (auto _ : state) {
        block = 1 - block;
        state.PauseTiming();
        window.palette()->takeBlock(block, 2);
        if (undo)
            window.imgTile_MouseDown(cell, Qt::LeftButton);
        window.mnuSave();
        state.ResumeTiming();
        if (undo)
            window.mnuUndo();
        else
            window.imgTile_MouseDown(cell, Qt::LeftButton);
    }
}

void BM_FirstClickAfterASave(benchmark::State& state)
{
    firstChangeAfterASave(state, false);
}
BENCHMARK(BM_FirstClickAfterASave)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_UndoPastTheSave(benchmark::State& state)
{
    firstChangeAfterASave(state, true);
}
BENCHMARK(BM_UndoPastTheSave)->Iterations(200)->Unit(benchmark::kMicrosecond);

// The bytes the undo history keeps for one fill of a square of `side` cells, the
// pictures the cells showed included.
void BM_BytesPerFillStep(benchmark::State& state)
{
    ProgramFolder program;
    Editor editor(program);
    editor.open(program.mapFile());
    frmTileTest& window = editor.window;
    const int square = int(state.range(0));
    window.imgTile_MouseDown(0, Qt::RightButton);
    window.imgTile_MouseDown((square - 1) * side + square - 1, Qt::RightButton);
    std::size_t bytes = 0;
    int block = 0;
    for (auto _ : state) {
        block = 1 - block;
        window.palette()->takeBlock(block, 3);
        const std::size_t before = window.document().history().keptBytes();
        window.mnuFill();
        bytes = window.document().history().keptBytes() - before;
    }
    state.counters["cells"] = square * square;
    state.counters["step_bytes"] = double(bytes);
    state.counters["bytes_per_cell"] = double(bytes) / (square * square);
}
BENCHMARK(BM_BytesPerFillStep)->Arg(1)->Arg(10)->Arg(100)->Arg(side)->Iterations(3);

} // namespace
