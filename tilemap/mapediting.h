#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class CellSet;
class MapDocument;
class MapSelection;
class MapView;
class RandomBlocks;
class frmTextures;
namespace platform {
class Platform;
}

// The edits of the map: painting cells with the current tile, filling the rectangle,
// clearing the map and making a new one, undo and redo. Each edit is a step of the
// document, whose views show the codes it gives. Painting and filling give each cell a
// pick from the random set while the random mode is on.
class MapEditing {
public:
    MapEditing(MapDocument& document, platform::Platform& platform, frmTextures& palette, MapView& view,
        const MapSelection& selection, RandomBlocks& random);

    // Before New throws the map away: whether it may (the file commands ask).
    void onDiscard(std::function<bool()> mayDiscardChanges) { mayDiscardChanges_ = std::move(mayDiscardChanges); }

    // A new stroke: the cells painted with its number make one step.
    int beginStroke() { return ++stroke_; }
    // Gives cells the current tile, as one step, or as part of the stroke's step.
    void paintCells(const std::vector<int>& cells, int stroke);

    void fill();
    void clear();
    void newMap();
    void undo();
    void redo();

private:
    // Gives cells `code`, or random picks, as one step; the cells of a stroke join its
    // step. No step when no code would change: the cells only show their blocks, which
    // they may not have shown yet.
    void paint(CellSet cells, const std::string& code, int stroke, bool mayPick);
    // Asks for one size of a new map; nothing on Cancel or an answer that is no size.
    std::optional<std::int16_t> askMapSize(const QString& prompt, const QString& title, const QString& what);
    void warn(const QString& message);

    MapDocument& document_;
    platform::Platform& platform_;
    frmTextures& palette_;
    MapView& view_;
    const MapSelection& selection_;
    RandomBlocks& random_;
    std::function<bool()> mayDiscardChanges_ = [] { return true; };
    // The number of the stroke being painted, or of the last one.
    int stroke_ = 0;
};
