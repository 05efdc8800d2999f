#pragma once

#include "journal.h"

#include <string>

// How the commands read journals and name what they apply to.

// Reads the journal at `path` into `contents`; empty on success, else why not.
std::string readJournalFor(const std::string& path, core::JournalContents& contents);

// What the journal's edits apply to: `the terrain file "PATH"`, `a new tile map`.
std::string describeBase(const core::JournalBase& base);
