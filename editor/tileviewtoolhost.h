#pragma once

#include "terraintoolhost.h"

#include <functional>

class Form2;
class QLabel;
class TileView;

// What the terrain editor's tools see of the main window: its document, the tile view's
// cells, the palette's texture, the copy buffer, the random set and the status line.
class TileViewToolHost : public TerrainToolHost {
public:
    TileViewToolHost(TerrainDocument& document, const TileView& view, Form2& palette, std::function<const core::TerrainClipboard*()> clipboard,
        RandomTextures& random, QLabel& status);

    TerrainDocument& document() override { return document_; }
    std::optional<std::pair<std::int32_t, std::int32_t>> terrainCellOf(int viewIndex) const override;
    QRect viewRectOfTerrainCell(std::int32_t x, std::int32_t y) const override;
    std::optional<std::int16_t> currentTexture() const override;
    void pickTexture(std::int16_t texture) override;
    const core::TerrainClipboard* clipboard() const override { return clipboard_ ? clipboard_() : nullptr; }
    // Whether the window has a copy buffer: `clipboard` was given.
    bool hasCopyBuffer() const { return bool(clipboard_); }
    RandomTextures& randomTextures() override { return random_; }
    void showStatus(const QString& text) override;

private:
    TerrainDocument& document_;
    const TileView& view_;
    Form2& palette_;
    std::function<const core::TerrainClipboard*()> clipboard_;
    RandomTextures& random_;
    QLabel& status_;
};
