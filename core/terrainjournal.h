#pragma once

#include "journal.h"
#include "journalreplay.h"
#include "terrainedit.h"
#include "terrainmap.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// A terrain edit as the bytes of a journal record, and back. Decoding checks every
// count against the bytes before making room, and every cell against the grid.
std::string encodeTerrainEdit(const TerrainEdit& edit);
std::optional<TerrainEdit> decodeTerrainEdit(std::string_view bytes);

// How terrain edits replay (see replayJournal): a merged edit is the next cells of a
// stroke.
struct TerrainJournalEdits {
    using Edit = TerrainEdit;
    using Model = TerrainMap;
    static std::optional<TerrainEdit> decode(std::string_view bytes, const TerrainMap&) { return decodeTerrainEdit(bytes); }
    static std::optional<TerrainEdit> decodeDone(std::string_view bytes, const TerrainMap&) { return decodeTerrainEdit(bytes); }
    static bool absorb(TerrainEdit& last, const TerrainEdit& later) { return last.absorb(later); }
    static void apply(const TerrainEdit& edit, TerrainMap& terrain) { edit.redo(terrain); }
    static void revert(const TerrainEdit& edit, TerrainMap& terrain) { edit.undo(terrain); }
};

inline JournalReplay replayTerrainJournal(const std::vector<JournalRecord>& records, TerrainMap& terrain)
{
    return replayJournal<TerrainJournalEdits>(records, terrain);
}

} // namespace core
