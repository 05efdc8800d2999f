#pragma once

#include "terrainedit.h"
#include "terrainmap.h"

#include <cstdint>
#include <functional>
#include <optional>

class RandomTextures;
class TerrainDocument;
class TileView;
class ViewSelection;
namespace platform {
class Platform;
}

// The Terrain menu's commands on the selection and the terrain's size. The selection
// is in view cells and applies at the scroll origin in force; cells beyond the grid are
// skipped. Every change is one undo step. While random painting is on, the fills give
// each cell a pick of the random set. The copy buffer is theirs.
class TerrainCommands {
public:
    TerrainCommands(TerrainDocument& document, platform::Platform& platform, const ViewSelection& selection, const TileView& view,
        std::function<std::optional<std::int16_t>()> texture, RandomTextures& random);

    const core::TerrainClipboard& clipboard() const { return clipboard_; }

    void Copier();
    void Coller();
    void RemplirSelection();
    void RemplirSelectionExtra();
    void AgrandirTerrain();
    // Fills the selection with `texture`, or with picks of the random set, one step.
    void fillSelection(std::int16_t texture);

private:
    // An edit of the selected terrain cells to what `valueAt(x, y)` gives, for
    // selection offsets x and y; a cell given no value keeps its number.
    template <class ValueAt>
    core::TerrainEdit editOfSelection(ValueAt valueAt) const;

    TerrainDocument& document_;
    platform::Platform& platform_;
    const ViewSelection& selection_;
    const TileView& view_;
    std::function<std::optional<std::int16_t>()> texture_;
    RandomTextures& random_;
    core::TerrainClipboard clipboard_;
};
