#pragma once

#include <string>
#include <vector>

// The journals of unsaved edits in a state folder, for tests of their recovery.
std::vector<std::string> journalsIn(const std::string& folder);

// Renames this process's journals in `folder` as if a process that ended had left them
// (the same pid, another start time): what a crash leaves for the next run.
void leaveJournalsAsACrashWould(const std::string& folder);
