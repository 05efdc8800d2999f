#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

// What another program does to the files a window has open, for tests of how the window
// follows it.

// Writes the file whole beside its place and renames it over the file, as an atomic save
// or a checkout replaces a file.
void replaceByRename(const std::string& path, const std::string& bytes);

// Another program of the suite, still running, that holds unsaved changes of the file:
// a child process whose journal in the state folder begins on it. It ends with the object.
class OtherProgramEdits {
public:
    OtherProgramEdits(const std::string& stateFolder, const std::string& file);
    ~OtherProgramEdits();
    OtherProgramEdits(const OtherProgramEdits&) = delete;
    OtherProgramEdits& operator=(const OtherProgramEdits&) = delete;

private:
    pid_t child_ = -1;
};

// Lets window events run, the file system's among them, until `done` or the time has
// passed; whether it is done.
bool processEventsUntil(const std::function<bool()>& done, int milliseconds = 5000);
