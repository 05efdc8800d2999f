#pragma once

#include <string>
#include <string_view>

// Whether the bytes are an editor's journal, whatever the file's name.
bool isJournal(std::string_view bytes);

// Tells on standard output what the journal at `path` holds: what it applies to, its
// whole records, any damage with the byte it starts at, and whether its file is still
// the one it began on. Returns whether it is whole.
bool checkJournal(const std::string& path, std::string_view bytes);
