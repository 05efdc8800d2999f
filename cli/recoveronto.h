#pragma once

#include "journal.h"
#include "journalreplay.h"

#include <string>
#include <string_view>
#include <vector>

// tolvek-cli recover --onto: a journal's edits carried onto a file the user names, which
// need not be the one they began on. Each cell the edits changed takes its new value
// where the file still holds the value they began from (or the new one already); any
// other cell, and the size, keep the file's. Those the file kept against the edits are
// each told as a line in `kept`.
struct RecoveredOnto {
    core::JournalReplay replay;
    std::vector<std::string> kept;
};

// Both replay the records the reader gives and write the document to `out`; empty on
// success, else why not.
std::string recoverTerrainOnto(core::JournalReader& reader, const std::string& onto, std::string_view ontoBytes, const std::string& out,
    RecoveredOnto& recovered);
std::string recoverMapOnto(core::JournalReader& reader, const std::string& onto, std::string_view ontoBytes, const std::string& out,
    RecoveredOnto& recovered);
