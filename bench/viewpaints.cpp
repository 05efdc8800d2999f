/*
 * Turns paint events into a wait that a benchmark round can end on. The event filter adds each
 * paint to running totals, and a second pair of totals marks where those stood when the last wait
 * ended. A wait runs the event loop until the paint count has left its mark, then moves the mark
 * up. Timed waits also add the difference to the round totals that become the counters; untimed
 * ones only move the mark.
 */
#include "viewpaints.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

// Far longer than any drawing takes, even on a loaded machine.
constexpr int patienceMs = 5000;

} // namespace

ViewPaints::ViewPaints(std::vector<QWidget*> views)
{
    for (QWidget* view : views) {
        watch(view);
        // The wait stands before the &&, so every window gets its wait even after one has failed,
        // and a single failure keeps exposed_ false.
        exposed_ = QTest::qWaitForWindowExposed(view->window(), patienceMs) && exposed_;
    }
    // The first drawing, and the window manager's placing of the windows, are over
    // before the first round.
    QTest::qWait(100);
    // Start-up paints go below the mark, so the first wait needs a new one.
    waitedPaints_ = paints_;
    waitedPixels_ = pixels_;
}

void ViewPaints::watch(QWidget* view)
{
    view->installEventFilter(this);
}

bool ViewPaints::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::Paint) {
        ++paints_;
        // The rectangles of a region don't overlap, so their areas add up without counting a pixel
        // twice: two of 32 × 32 give 2048.
        for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
            pixels_ += std::int64_t(rect.width()) * rect.height();
    }
    // False passes the event on, so the view still paints itself.
    return false;
}

bool ViewPaints::drawn(benchmark::State& state)
{
    // Copied first, because the wait moves the marks.
    const std::int64_t paints = waitedPaints_;
    const std::int64_t pixels = waitedPixels_;
    if (!waitForPaint(state))
        return false;
    roundPaints_ += waitedPaints_ - paints;
    roundPixels_ += waitedPixels_ - pixels;
    return true;
}

bool ViewPaints::drawnUntimed(benchmark::State& state)
{
    return waitForPaint(state);
}

bool ViewPaints::waitForPaint(benchmark::State& state)
{
    if (!exposed_) {
        state.SkipWithError("the view's window was never exposed");
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    // A paint counted since the last wait, even before this call, ends the loop at once.
    while (paints_ == waitedPaints_) {
        if (waited.elapsed() > patienceMs) {
            state.SkipWithError("a round that changed what the view shows drew nothing");
            return false;
        }
        QCoreApplication::processEvents();
    }
    // The drawing is on the screen only once the display server has taken it.
    QGuiApplication::sync();
    waitedPaints_ = paints_;
    waitedPixels_ = pixels_;
    return true;
}

void ViewPaints::settle()
{
    QCoreApplication::processEvents();
    QGuiApplication::sync();
}

void ViewPaints::count(benchmark::State& state) const
{
    // kAvgIterations divides by the rounds: 300 paints in 100 rounds show as 3.
    state.counters["view_paints"] = benchmark::Counter(double(roundPaints_), benchmark::Counter::kAvgIterations);
    state.counters["drawn_px"] = benchmark::Counter(double(roundPixels_), benchmark::Counter::kAvgIterations);
}
