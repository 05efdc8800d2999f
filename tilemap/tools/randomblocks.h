#pragma once

#include "mapedit.h"
#include "randompick.h"

#include <QObject>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The random mode and its set of blocks: while it is on and the set holds a block,
// the brush, the bucket and "Fill Selection With" give each cell they paint a block
// picked from the set, each as likely as the others. The palette frames the set's
// blocks.
class RandomBlocks : public QObject {
    Q_OBJECT

public:
    // The picks follow from `seed`, so that a test sees them again; the program gives
    // one from std::random_device.
    explicit RandomBlocks(std::uint64_t seed);

    bool isOn() const { return on_; }
    void setOn(bool on);
    // Puts a code into the set, or takes it out when it is there; whether it is in now.
    bool toggle(const std::string& code);
    const std::vector<std::string>& codes() const { return codes_; }
    // Where the set's blocks lie in the palette picture.
    std::vector<QRect> paletteFrames() const;

    // The edit that paints `cells`: while the mode paints, each cell with a pick from
    // the set, else every cell with `code`. Null when no cell's code would change.
    std::optional<MapEdit> paintEdit(const MAP& map, CellSet cells, std::string_view code);

signals:
    // The set or the mode changed.
    void changed();

private:
    bool on_ = false;
    std::vector<std::string> codes_;
    std::uint64_t seed_;
    // The picks among the set as it is; made again when it changes.
    std::optional<core::RandomCodePick> pick_;
};

// A Ctrl+click on the palette picture, at one of its pixels: the block under it goes
// into the random set or out of it. Only blocks with two-character codes count, as
// for a pick.
void toggleRandomBlock(RandomBlocks& blocks, QPoint pixel);
