#pragma once

#include <QRect>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>

class RandomTextures;
class TerrainDocument;

namespace core {
struct TerrainClipboard;
}

// What the terrain editor's tools need from the window they work in: the document they
// edit, where the view shows the terrain, the palette's texture, the copy buffer, the
// random set and the status line. The window implements it; the tools never see it
// otherwise, so a tool is tested over a small fake.
class TerrainToolHost {
public:
    virtual ~TerrainToolHost() = default;

    virtual TerrainDocument& document() = 0;
    // The terrain cell (x, y) under a view cell at the scroll origin in force, whether or
    // not it lies in the terrain's width × height; nothing for an index that is no view
    // cell.
    virtual std::optional<std::pair<std::int32_t, std::int32_t>> terrainCellOf(int viewIndex) const = 0;
    // Where terrain cell (x, y) lies in the tile view, in the view's pixels; it may lie
    // beyond the view.
    virtual QRect viewRectOfTerrainCell(std::int32_t x, std::int32_t y) const = 0;
    // The palette's texture, or nothing when there is none to paint with.
    virtual std::optional<std::int16_t> currentTexture() const = 0;
    // Makes `texture` the current one, framed in the palette as a palette click does.
    virtual void pickTexture(std::int16_t texture) = 0;
    // The copy buffer, nothing before the first Copier and in a build without one.
    virtual const core::TerrainClipboard* clipboard() const = 0;
    // The textures that random painting picks from, and whether it is on.
    virtual RandomTextures& randomTextures() = 0;
    virtual void showStatus(const QString& text) = 0;
};
