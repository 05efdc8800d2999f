#pragma once

#include "journal.h"

#include <string>

// How the commands read journals and name what they apply to.

// The journal at `path`, read a record at a time. Without a head, `error` tells why.
core::JournalReader openJournal(const std::string& path, std::string& error);

// Why the journal could not be read to the end the reader reached; empty when it could.
std::string readFailure(const core::JournalReader& reader);

// What the journal's edits apply to: `the terrain file "PATH"`, `a new tile map`.
std::string describeBase(const core::JournalBase& base);
