// The tile view's redraw, which loads every visible picture from its file.
#include "cellgrid.h"
#include "editorsettings.h"
#include "form1.h"
#include "scriptedplatform.h"
#include "tempfolder.h"
#include "texturefolder.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_AffDistinctTextures(benchmark::State& state)
{
    const EditorSettings& settings = tolvekSettings();
    TempFolder folder;
    writeTextures(folder.path(), settings.textureFolder, settings.viewCells());
    ScriptedPlatform platform(settings.applicationTitle, folder.path());
    Form1 form(platform, settings);
    form.terrain.width = settings.viewColumns;
    form.terrain.height = settings.viewRows;
    // Cell i lies in column i % viewColumns of row i / viewColumns and takes texture i, so no two
    // visible cells share a picture.
    for (int i = 0; i < settings.viewCells(); ++i)
        form.terrain.cells(i % settings.viewColumns, i / settings.viewColumns) = std::int16_t(i);
    form.show();
    for (auto _ : state) {
        form.aff();
        // repaint() draws before it returns; update() would only queue a paint event, which no
        // event loop here would deliver.
        form.tileView()->repaint();
    }
}
BENCHMARK(BM_AffDistinctTextures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Widgets need an application object, so it exists before any benchmark runs. It reads the
    // platform variable set above, which keeps a value already in the environment.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
