// The terrain editor's commands: the tile view's redraw, which loads every visible
// picture from its file, the commands that end with it, and the tileset import.
#include "bmp.h"
#include "cellgrid.h"
#include "editorsettings.h"
#include "form1.h"
#include "form2.h"
#include "scriptedplatform.h"
#include "tempfolder.h"
#include "texturefolder.h"


#include <benchmark/benchmark.h>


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
