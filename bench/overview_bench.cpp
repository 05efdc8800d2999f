// Aperçu on a 1001 × 1001 terrain, shrunk to the window's opening size with each pixel
// the mean of its cells: opening it, following a paint or a fill (in proportion to the
// cells changed, with no picture read) and the tileset import's new colours. Each
// iteration also paints what changed.
#include "editorsettings.h"
#include "form1.h"
#include "form2.h"
#include "overviewcanvas.h"
#include "overviewwindow.h"
#include "scriptedplatform.h"
#include "tempfolder.h"
#include "terrainedit.h"
#include "texturefolder.h"

#include <benchmark/benchmark.h>

#include <QSettings>

namespace {

// A main window over a whole-grid terrain that uses every palette texture.
struct WholeGrid {
    const EditorSettings& settings = tolvekSettings();
    TempFolder folder;
    ScriptedPlatform platform{settings.applicationTitle, folder.path()};
    Form1 form{platform, settings};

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
        form.show();
    }
};

// From a closed window to the whole terrain drawn, each texture's colour read from its file.
void BM_OpenOverview(benchmark::State& state)
{
    WholeGrid grid;
    for (auto _ : state) {
        OverviewWindow overview(grid.form, *grid.form.palette(), grid.form.document(), grid.form.settings(), grid.platform, grid.form.tiles(),
            grid.form.viewSelection());
        overview.showWindow();
        overview.canvas()->repaint();
    }
}
BENCHMARK(BM_OpenOverview)->Unit(benchmark::kMillisecond);

void BM_OverviewAfterPaint(benchmark::State& state)
{
    WholeGrid grid;
    grid.form.Apercu();
    TerrainDocument& document = grid.form.document();
    std::int16_t texture = 0;
    for (auto _ : state) {
        document.paint(500, 500, texture);
        document.endStroke();
        grid.form.overview()->canvas()->repaint(grid.form.overview()->canvas()->areaOf(QRect(500, 500, 1, 1)));
        texture = std::int16_t(1 - texture);
    }
}
BENCHMARK(BM_OverviewAfterPaint)->Unit(benchmark::kMicrosecond);

// A fill of side × side cells; the cost grows with the cells, not with the terrain.
void BM_OverviewAfterFill(benchmark::State& state)
{
    WholeGrid grid;
    grid.form.Apercu();
    TerrainDocument& document = grid.form.document();
    const int side = int(state.range(0));
    std::int16_t texture = 0;
    for (auto _ : state) {
        document.apply(core::TerrainEdit::ofRectangle(document.terrain().cells, 100, 100, side, side,
                           [texture](std::int64_t, std::int64_t) { return std::optional(texture); }),
            "Remplir Selection");
        grid.form.overview()->canvas()->repaint(grid.form.overview()->canvas()->areaOf(QRect(100, 100, side, side)));
        texture = std::int16_t(1 - texture);
    }
    state.SetComplexityN(std::int64_t(side) * side);
}
BENCHMARK(BM_OverviewAfterFill)->RangeMultiplier(4)->Range(1, 256)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// The import replaced the palette's pictures: every colour is read again.
void BM_OverviewAfterImport(benchmark::State& state)
{
    WholeGrid grid;
    grid.form.Apercu();
    for (auto _ : state) {
        emit grid.form.texturesReplaced();
        grid.form.overview()->canvas()->repaint();
    }
}
BENCHMARK(BM_OverviewAfterImport)->Unit(benchmark::kMillisecond);

} // namespace
