#pragma once

#include "journal.h"
#include "journalreplay.h"
#include "map.h"
#include "mapedit.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A map edit as the bytes of a journal record, and back. Decoding checks every count
// against the bytes before making room, and every cell against the sizes the edit
// gives the map before and after.
std::string encodeMapEdit(const MapEdit& edit);
std::optional<MapEdit> decodeMapEdit(std::string_view bytes);

// How map edits replay (see core::replayJournal): an edit fits a map of the size it was
// made on (an edit to undo, one of the size it gave), and a merged edit is the next
// cells of a stroke.
struct MapJournalEdits {
    using Edit = MapEdit;
    using Model = MAP;
    static std::optional<MapEdit> decode(std::string_view bytes, const MAP& map);
    static std::optional<MapEdit> decodeDone(std::string_view bytes, const MAP& map);
    static bool absorb(MapEdit& last, const MapEdit& later) { return last.absorb(later); }
    static void apply(const MapEdit& edit, MAP& map) { edit.apply(map); }
    static void revert(const MapEdit& edit, MAP& map) { edit.revert(map); }
};

inline core::JournalReplay replayMapJournal(const std::vector<core::JournalRecord>& records, MAP& map)
{
    return core::replayJournal<MapJournalEdits>(records, map);
}
