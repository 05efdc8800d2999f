/*
 * Opens journals and words their errors and their base for the commands, so that these tell the
 * same thing in the same way.
 */
#include "journalfiles.h"

#include "filemessages.h"

#include "quotedtext.h"

// The reader is returned even on failure. Callers must ask fileError and hasHead before they use
// its base or records; `error` is left untouched when both are well.
core::JournalReader openJournal(const std::string& path, std::string& error)
{
    core::JournalReader reader = core::JournalReader::ofFile(path);
    if (reader.fileError())
        error = describe(*reader.fileError());
    else if (!reader.hasHead())
        error = path + ": " + reader.error();
    return reader;
}

std::string readFailure(const core::JournalReader& reader)
{
    return reader.fileError() ? describe(*reader.fileError()) : std::string();
}

std::string describeBase(const core::JournalBase& base)
{
    const char* const kind = base.kind == core::JournalBase::Kind::terrain ? "terrain" : "tile map";
    if (base.filePath.empty())
        return std::string("a new ") + kind;
    // Gives `the terrain file "PATH"` but `the tile map "PATH"`: the word file is added for a
    // terrain alone.
    return std::string("the ") + kind + (base.kind == core::JournalBase::Kind::terrain ? " file" : "") + " " + core::quotedPath(base.filePath);
}
