/*
 * Looks for a file among the journals of the other live processes, comparing identityPath() of
 * both paths rather than the paths as written.
 */
#include "unsavedelsewhere.h"

#include "fileidentity.h"
#include "journal.h"
#include "journalfolder.h"

namespace core {

bool unsavedElsewhere(const std::string& stateFolder, const std::string& path)
{
    if (stateFolder.empty() || path.empty())
        return false;
    const std::string file = identityPath(path);
    for (const JournalFile& journal : othersLiveJournals(stateFolder)) {
        const JournalReader reader = JournalReader::ofFile(journal.path);
        // A journal with no head or no file path matches nothing.
        if (reader.hasHead() && !reader.base().filePath.empty() && identityPath(reader.base().filePath) == file)
            return true;
    }
    return false;
}

} // namespace core
