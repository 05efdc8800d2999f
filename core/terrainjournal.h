#pragma once

#include "journal.h"
#include "journalreplay.h"
#include "projectstate.h"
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

// An undo step of the terrain editor's document: a terrain edit and, for a step that
// gives the document another project or file, the identity it then takes. Its bytes
// are the edit's, followed by the identity's when there is one.
struct TerrainStep {
    TerrainEdit edit;
    std::optional<ProjectIdentity> project;
};
std::string encodeTerrainStep(const TerrainEdit& edit, const ProjectIdentity* project);
std::optional<TerrainStep> decodeTerrainStep(std::string_view bytes);

// How terrain steps replay (see replayJournal): a merged edit is the next cells of a
// stroke; a step that gives the document another project is one of its own.
struct TerrainJournalEdits {
    using Edit = TerrainStep;
    using Model = TerrainMap;
    static std::optional<TerrainStep> decode(std::string_view bytes, const TerrainMap&) { return decodeTerrainStep(bytes); }
    // A step undone past the journal's start is journaled as a plain edit, never one
    // that gives another project.
    static std::optional<TerrainStep> decodeDone(std::string_view bytes, const TerrainMap&)
    {
        std::optional<TerrainStep> step = decodeTerrainStep(bytes);
        return step && !step->project ? step : std::nullopt;
    }
    static bool absorb(TerrainStep& last, const TerrainStep& later)
    {
        return !last.project && !later.project && last.edit.absorb(later.edit);
    }
    static void apply(const TerrainStep& step, TerrainMap& terrain) { step.edit.redo(terrain); }
    static void revert(const TerrainStep& step, TerrainMap& terrain) { step.edit.undo(terrain); }
};

inline JournalReplay replayTerrainJournal(const std::vector<JournalRecord>& records, TerrainMap& terrain)
{
    return replayJournal<TerrainJournalEdits>(records, terrain);
}

} // namespace core
