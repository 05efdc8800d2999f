#include "maprecovery.h"

#include "mapdocument.h"
#include "mapfile.h"
#include "mapjournal.h"
#include "mapview.h"

MapRecovery::MapRecovery(MapDocument& document, MapView& view, platform::Platform& platform)
    : document_(document)
    , view_(view)
    , recovery_(platform, texts_)
{
    document_.journal().onFailure([this](const core::DocumentJournal::Failure& failure) { recovery_.tellFailure(failure); });
}

void MapRecovery::offerAtStart()
{
    recovery_.offerAtStart(*this);
}

void MapRecovery::offerForFile(const std::string& path)
{
    recovery_.offerForFile(*this, path);
}

core::DocumentJournal& MapRecovery::journal()
{
    return document_.journal();
}

RecoverableDocument::Recovered MapRecovery::recover(const core::JournalContents& journal, const std::string& baseBytes)
{
    MapFileRead replayed = parseMap(baseBytes);
    MapFileRead read = parseMap(baseBytes);
    if (!read.map)
        return {};
    std::vector<MapEdit> steps;
    const core::JournalReplay replay = core::replayJournal<MapJournalEdits>(journal.records, *replayed.map, steps);
    std::size_t beforeStart = replay.beforeStart;
    if (replay.startDropped) {
        // The file holds no state of the history: the history begins where the replay's
        // first step does, and so does the new journal.
        for (std::size_t n = replay.done; n-- > 0;)
            steps[n].revert(*replayed.map);
        document_.resetRecovered(std::move(replayed.map), journal.base);
        document_.journal().beginFromModel();
        beforeStart = 0;
    } else {
        document_.resetRecovered(std::move(read.map), journal.base);
    }
    view_.showWholeMap();
    // The steps made before the journal began are done in the file: undone first, they
    // go below.
    for (std::size_t n = beforeStart; n-- > 0;)
        document_.undoBeforeStart({std::move(steps[n])});
    for (std::size_t n = 0; n < steps.size(); ++n) {
        if (n < beforeStart)
            document_.redo();
        else
            document_.edit({std::move(steps[n])});
    }
    for (std::size_t undone = replay.done; undone < steps.size(); ++undone)
        document_.undo();
    const bool durable = document_.journal().waitUntilDurable();
    // The cells show their codes' blocks, as after opening the file.
    view_.showWholeMap();
    return {replay.replayed, durable};
}
