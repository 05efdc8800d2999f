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
class frmTextures;
namespace platform {
class Platform;
}

// The edits of the map: painting cells with the current tile, filling the rectangle,
// clearing the map and making a new one, undo and redo. Each edit is a step of the
// document, whose views show the codes it gives.
class MapEditing {
public:
    MapEditing(MapDocument& document, platform::Platform& platform, frmTextures& palette, MapView& view,
        const MapSelection& selection);

    // Before New throws the map away: whether it may (the file commands ask).
    void onDiscard(std::function<bool()> mayDiscardChanges) { mayDiscardChanges_ = std::move(mayDiscardChanges); }

    // A new stroke: the cells painted with its number make one step.
    int beginStroke() { return ++stroke_; }
    // Gives cells the current tile, as one step, or as part of the stroke's step. Only
    // the cells whose code changes take part, so that a cell painted twice in a stroke
    // is undone to its code before the stroke.
    void paintCells(const std::vector<int>& cells, int stroke);

    void fill();
    void clear();
    void newMap();
    void undo();
    void redo();

private:
    // Gives cells `code` as one step; the cells of a stroke join its step. No step when
    // every cell has the code already: the cells only show its block.
    void paintCode(const CellSet& cells, const std::string& code, int stroke);
    // Asks for one size of a new map; nothing on Cancel or an answer that is no size.
    std::optional<std::int16_t> askMapSize(const QString& prompt, const QString& title, const QString& what);
    void warn(const QString& message);

    MapDocument& document_;
    platform::Platform& platform_;
    frmTextures& palette_;
    MapView& view_;
    const MapSelection& selection_;
    std::function<bool()> mayDiscardChanges_ = [] { return true; };
    // The number of the stroke being painted, or of the last one.
    int stroke_ = 0;
};
