#include "journalrecovery.h"

#include "journalbase.h"
#include "journalfolder.h"
#include "recoverytexts.h"

#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <variant>

namespace {

// Lets two spellings of a path compare equal as text: "/a/b/../c" becomes "/a/c". Symbolic links
// are not resolved.
std::string normalPath(const std::string& path)
{
    return std::filesystem::absolute(path).lexically_normal().string();
}

// Where a journal not replayed now is: set aside, or where it was when that failed.
std::string setAside(const std::string& path)
{
    const auto aside = core::setJournalAside(path);
    return std::holds_alternative<std::string>(aside) ? std::get<std::string>(aside) : path;
}

} // namespace

JournalRecovery::JournalRecovery(platform::Platform& platform, const RecoveryTexts& texts, QObject* parent)
    : QObject(parent)
    , platform_(platform)
    , texts_(texts)
{
}

bool JournalRecovery::offerAtStart(RecoverableDocument& document)
{
    if (platform_.stateFolder().empty())
        return false;
    for (const core::JournalFile& journal : core::abandonedJournals(platform_.stateFolder()))
        if (offerOne(document, journal.path, journal.modifiedNs, nullptr))
            return true;
    return false;
}

bool JournalRecovery::offerForFile(RecoverableDocument& document, const std::string& path)
{
    if (platform_.stateFolder().empty())
        return false;
    const std::string file = normalPath(path);
    for (const core::JournalFile& journal : core::abandonedJournals(platform_.stateFolder()))
        if (offerOne(document, journal.path, journal.modifiedNs, &file))
            return true;
    return false;
}

bool JournalRecovery::offerOne(RecoverableDocument& document, const std::string& journalPath, std::int64_t lastEditNs,
    const std::string* onlyFile)
{
    const core::JournalRead read = core::readJournalFile(journalPath);
    if (!read.contents) {
        std::error_code unknown;
        // A program killed as it made the journal left it empty: nothing to recover.
        if (std::filesystem::file_size(journalPath, unknown) == 0 && !unknown)
            std::remove(journalPath.c_str());
        else if (!onlyFile)
            warn(texts_.unreadable(setAside(journalPath)));
        return false;
    }
    const core::JournalContents& journal = *read.contents;
    const core::JournalBase& base = journal.base;
    if (base.kind != document.journalKind() || (onlyFile && (base.filePath.empty() || normalPath(base.filePath) != *onlyFile)))
        return false;
    const std::string& what = base.filePath;
    const core::BaseFile file = core::readBaseFile(base);
    if (file.match != core::BaseMatch::matches) {
        const std::string keptAt = setAside(journalPath);
        warn(file.match == core::BaseMatch::changed ? texts_.fileChanged(what, keptAt) : texts_.fileMissing(what, keptAt));
        return false;
    }
    // A journal begun from a file and ended before any record holds nothing to recover.
    if (journal.records.empty() && base.model.empty()) {
        std::remove(journalPath.c_str());
        return false;
    }
    const QDateTime lastEdit = QDateTime::fromMSecsSinceEpoch(lastEditNs / 1'000'000);
    switch (platform_.choice(texts_.offer(what, lastEdit), texts_.offerChoices())) {
    case 0: {
        const auto recovered = document.recover(journal, base.filePath.empty() ? base.model : file.bytes);
        const bool whole = recovered.replayed == journal.records.size() && journal.damage.empty();
        if (whole && recovered.durable) {
            std::remove(journalPath.c_str());
            return true;
        }
        // Until the recovered edits are saved, the old journal may be all that holds them
        // or what a damaged tail held. A whole one stays where the next start finds it,
        // should this run end without a save too, and the new journal, which could not
        // be written, goes, so that the next start does not offer its part of them
        // beside it; a damaged one is set aside, so that it is not offered again beside
        // the new journal.
        if (whole)
            document.journal().dropFailed();
        const std::string keptAt = whole ? journalPath : setAside(journalPath);
        document.keepUntilSaved(keptAt);
        if (!whole)
            warn(texts_.partlyRecovered(what, int(core::historyRecordsIn(journal.records, recovered.replayed)), keptAt));
        return true;
    }
    case 1:
        if (platform_.messageBox(texts_.confirmDiscard(what), platform::MessageButtons::yesNo) == platform::MessageAnswer::yes)
            std::remove(journalPath.c_str());
        return false;
    default:
        return false;
    }
}

void RecoverableDocument::recoveredEditsSaved()
{
    if (keptJournal_.empty())
        return;
    std::remove(keptJournal_.c_str());
    keptJournal_.clear();
}

void JournalRecovery::tellFailure(const core::DocumentJournal::Failure& failure)
{
    bool& told = failure.writing ? stoppedTold_ : offTold_;
    if (told)
        return;
    told = true;
    // The text is made now, as `failure` is only borrowed for this call. The timer is dropped if
    // this object is destroyed first.
    const QString message = failure.writing ? texts_.journalStopped(failure.folder, failure.error)
                                            : texts_.recoveryOff(failure.folder, failure.error);
    // Not in the middle of the edit that met it, a drag perhaps.
    QTimer::singleShot(0, this, [this, message] { warn(message); });
}

void JournalRecovery::warn(const QString& message)
{
    platform_.messageBox(message, platform::MessageButtons::okWarning);
}
