#pragma once

#include <string>

// Whether the file at `path` begins as an editor's journal, whatever its name and size.
bool isJournalFile(const std::string& path);

// Tells on standard output what the journal at `path` holds: what it applies to, its
// whole records, any damage with the byte it starts at, and whether its file is still
// the one it began on. Reads it a record at a time; returns whether it is whole.
bool checkJournal(const std::string& path);
