// Runs Google Benchmark inside a QApplication, for the benchmarks of windows. They
// measure what a user waits for, the drawing on the screen included, so they run on a
// display server that exposes their windows: scripts/bench.py gives them a private X
// server. Qt's offscreen platform draws into memory only, and leaves out what showing
// the drawing costs.
#include <QApplication>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

bool onADisplay()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal")
        return false;
    QWidget probe;
    probe.resize(64, 64);
    probe.show();
    return QTest::qWaitForWindowExposed(&probe, 5000);
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (!onADisplay()) {
        std::fprintf(stderr, "The %s platform shows no window on a screen: run the benchmark through scripts/bench.py, "
                             "which gives it an X server of its own.\n",
            qPrintable(QGuiApplication::platformName()));
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
