#include "journalfiles.h"

#include "filemessages.h"

#include "quotedtext.h"

std::string readJournalFor(const std::string& path, core::JournalContents& contents)
{
    core::JournalRead read = core::readJournalFile(path);
    if (read.fileError)
        return describe(*read.fileError);
    if (!read.contents)
        return path + ": " + read.error;
    contents = std::move(*read.contents);
    return {};
}

std::string describeBase(const core::JournalBase& base)
{
    const char* const kind = base.kind == core::JournalBase::Kind::terrain ? "terrain" : "tile map";
    if (base.filePath.empty())
        return std::string("a new ") + kind;
    return std::string("the ") + kind + (base.kind == core::JournalBase::Kind::terrain ? " file" : "") + " " + core::quotedPath(base.filePath);
}
