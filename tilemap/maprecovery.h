#pragma once

#include "journalrecovery.h"
#include "maprecoverytexts.h"

#include <string>

class MapDocument;
class MapView;

// Recovering the edits that an earlier run left unsaved: the journal's map and the
// history its records replay to, each step undoable as the commands made it.
class MapRecovery : public RecoverableDocument {
public:
    MapRecovery(MapDocument& document, MapView& view, platform::Platform& platform);

    // Offers back the journals an earlier run left, at start or for a file just opened.
    void offerAtStart();
    void offerForFile(const std::string& path);
    // The map was saved, or another file replaced it.
    void mapSaved() { recoveredEditsSaved(); }
    void mapReplaced() { recoveredEditsLeft(); }

    core::JournalBase::Kind journalKind() const override { return core::JournalBase::Kind::map; }
    Recovered recover(const core::JournalContents& journal, const std::string& baseBytes) override;
    core::DocumentJournal& journal() override;

private:
    MapDocument& document_;
    MapView& view_;
    MapRecoveryTexts texts_;
    JournalRecovery recovery_;
};
