// Aperçu on a 1001 × 1001 terrain, shrunk to the window's opening size with each pixel
// the mean of its cells: opening it, following a paint or a fill (in proportion to the
// cells changed, with no picture read) and the tileset import's new colours. The
// windows are on the screen and the terrain's journal is on, as in the program; each
// round ends once the overview drew what changed.
#include "editorsettings.h"
#include "form1.h"
#include "form2.h"
#include "journalingplatform.h"
#include "overviewcanvas.h"
#include "overviewwindow.h"
#include "scriptedplatform.h"
#include "tempfolder.h"
#include "terrainedit.h"
#include "texturefolder.h"
#include "viewpaints.h"

#include <benchmark/benchmark.h>

#include <QSettings>

#include <optional>

namespace {

// A main window on the screen over a whole-grid terrain that uses every palette
// texture, saved, so that its journal begins from the file as after an open.
struct WholeGrid {
    const EditorSettings& settings = tolvekSettings();
    TempFolder folder;
    ScriptedPlatform platform{settings.applicationTitle, folder.path()};
    Form1 form{journaling(platform, folder), settings};
    std::optional<ViewPaints> paints;

    WholeGrid()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.path() + "/settings"));
        writeTextures(folder.path(), settings.textureFolder, settings.palettePictures);
        core::TerrainMap& terrain = form.document().model();
        terrain.width = core::TerrainGrid::side;
        terrain.height = core::TerrainGrid::side;
        for (int y = 0; y < terrain.height; ++y)
            for (int x = 0; x < terrain.width; ++x)
                terrain.cells(x, y) = std::int16_t((x / 7 + y / 5) % settings.palettePictures);
        form.document().save(folder.file("terrain.map"));
        form.show();
    }
    // Aperçu opened, its canvas the view whose drawing ends each round.
    void openOverview()
    {
        form.Apercu();
        paints.emplace(std::vector<QWidget*>{form.overview()->canvas()});
    }
};

// From a closed window to the whole terrain drawn, each texture's colour read from its file.
void BM_OpenOverview(benchmark::State& state)
{
    WholeGrid grid;
    grid.paints.emplace(std::vector<QWidget*>{});
    for (auto _ : state) {
        OverviewWindow overview(grid.form, *grid.form.palette(), grid.form.document(), grid.form.settings(), grid.platform, grid.form.tiles(),
            grid.form.viewSelection());
        grid.paints->watch(overview.canvas());
        overview.showWindow();
        if (!grid.paints->drawn(state))
            break;
    }
    grid.paints->count(state);
}
BENCHMARK(BM_OpenOverview)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_OverviewAfterPaint(benchmark::State& state)
{
    WholeGrid grid;
    grid.openOverview();
    TerrainDocument& document = grid.form.document();
    std::int16_t texture = 0;
    for (auto _ : state) {
        document.paint(500, 500, texture);
        document.endStroke();
        if (!grid.paints->drawn(state))
            break;
        texture = std::int16_t(1 - texture);
    }
    grid.paints->count(state);
}
BENCHMARK(BM_OverviewAfterPaint)->UseRealTime()->Unit(benchmark::kMicrosecond);

// A fill of side × side cells; the cost grows with the cells, not with the terrain.
void BM_OverviewAfterFill(benchmark::State& state)
{
    WholeGrid grid;
    grid.openOverview();
    TerrainDocument& document = grid.form.document();
    const int side = int(state.range(0));
    std::int16_t texture = 0;
    for (auto _ : state) {
        document.apply(core::TerrainEdit::ofRectangle(document.terrain().cells, 100, 100, side, side,
                           [texture](std::int64_t, std::int64_t) { return std::optional(texture); }),
            "Remplir Selection");
        if (!grid.paints->drawn(state))
            break;
        texture = std::int16_t(1 - texture);
    }
    grid.paints->count(state);
    state.SetComplexityN(std::int64_t(side) * side);
}
BENCHMARK(BM_OverviewAfterFill)->RangeMultiplier(4)->Range(1, 256)->UseRealTime()->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// The import replaced the palette's pictures: every colour is read again.
void BM_OverviewAfterImport(benchmark::State& state)
{
    WholeGrid grid;
    grid.openOverview();
    for (auto _ : state) {
        emit grid.form.texturesReplaced();
        if (!grid.paints->drawn(state))
            break;
    }
    grid.paints->count(state);
}
BENCHMARK(BM_OverviewAfterImport)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
