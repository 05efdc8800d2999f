#pragma once

#include <QColor>
#include <QImage>

#include <array>
#include <string_view>

// The pictures of a palette's blocks, as cells show them: each block with a
// two-character code is cut once from the palette picture, and again only once another
// picture is loaded. Blocks beyond those are cut anew each time.
class PaletteBlocks {
public:
    // The side of a block's picture: the preview's drawing area, one pixel less than a
    // palette block.
    static constexpr int side = 31;
    // What a block is cleared to before it is copied in; it shows where a block lies
    // partly outside the palette picture.
    static QColor background() { return {0xf0, 0xf0, 0xf0}; }

    // Cuts the blocks from `palette` from now on; drops the blocks cut before.
    void setPalette(const QImage& palette);

    // A block beyond those with two-character codes stays valid until the next call.
    const QImage& block(int col, int row) const;
    // The block a code is drawn with.
    const QImage& ofCode(std::string_view code) const;
    // How many blocks were cut since the start.
    int cuts() const { return cuts_; }

private:
    QImage palette_;
    mutable std::array<QImage, 256> blocks_;
    mutable QImage beyond_;
    mutable int cuts_ = 0;
};
