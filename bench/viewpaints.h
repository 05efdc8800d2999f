#pragma once

#include <QObject>

#include <cstdint>
#include <vector>

class QWidget;

namespace benchmark {
class State;
}

// The views a benchmark's rounds draw, on a display that exposes their windows: their
// paint events are counted through an event filter, so that a round ends only once
// the views drew what it changed, and a round that drew nothing fails the benchmark.
class ViewPaints : public QObject {
public:
    // Waits until the views' windows, shown already, are exposed and have drawn.
    explicit ViewPaints(std::vector<QWidget*> views);
    // Counts the paint events of `view` too, from now on: a view that a round shows.
    void watch(QWidget* view);

    // Processes events until the views drew since the last wait, and the display took
    // the drawing; false, with the error given to `state`, when they drew nothing.
    // What they drew counts towards the round.
    bool drawn(benchmark::State& state);
    // As drawn, in an untimed part of a round: what the views drew there is not counted.
    bool drawnUntimed(benchmark::State& state);
    // In an untimed part of a round: what it changed in other windows, such as the
    // palette's frame around a chosen block, is drawn now, not in the timed part.
    static void settle();
    // The paint events and the pixels drawn per round, as the benchmark's counters.
    void count(benchmark::State& state) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool waitForPaint(benchmark::State& state);

    bool exposed_ = true;
    std::int64_t paints_ = 0;
    std::int64_t pixels_ = 0;
    // The totals at the end of the last wait.
    std::int64_t waitedPaints_ = 0;
    std::int64_t waitedPixels_ = 0;
    // The totals of the timed waits.
    std::int64_t roundPaints_ = 0;
    std::int64_t roundPixels_ = 0;
};
