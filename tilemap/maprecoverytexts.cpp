/*
 * Builds the sentences shown when edits from an earlier run are offered back, thrown away, only
 * partly replayed or kept aside, and when the journal cannot be written. Each method fills a fixed
 * template from its arguments and keeps no state, so calls may come in any order. Two helpers hold
 * the shared parts: how a map is named, and where a kept journal lies with the command that
 * replays it.
 */
#include "maprecoverytexts.h"

#include "messages.h"

namespace {

// "the map “path”", or "the new map" for one that has no file.
QString theMap(const std::string& file)
{
    return file.empty() ? QString("the new map") : "the map " + quotedPath(file);
}

QString keptUntilDeleted(const std::string& keptAt)
{
    // The path goes in twice: quoted for the reader at %1, and bare at %2 as an argument of the
    // command. Passing both to one arg() call fills them in a single pass, so a path that itself
    // contains "%2" is not substituted again.
    return QString("Their journal is kept in %1 until you delete it; \"tolvek-cli recover %2 OUT --onto FILE\" replays "
                   "them onto a file you name.")
        .arg(quotedPath(keptAt), QString::fromStdString(keptAt));
}

} // namespace

QString MapRecoveryTexts::offer(const std::string& file, const QDateTime& lastEdit) const
{
    return QString("The changes to %1 were not saved before BrannicOskaro stopped; the last one was made on %2 at %3. "
                   "Do you want to recover them?")
        .arg(theMap(file), lastEdit.toString("yyyy-MM-dd"), lastEdit.toString("HH:mm"));
}

QStringList MapRecoveryTexts::offerChoices() const
{
    // The & marks each button's shortcut letter, as Qt labels do.
    return {"&Recover", "&Discard", "&Later"};
}

QString MapRecoveryTexts::confirmDiscard(const std::string& file) const
{
    return QString("Discard the changes to %1 for good? They cannot be recovered afterwards.").arg(theMap(file));
}

QString MapRecoveryTexts::partlyRecovered(const std::string& file, int recovered, const std::string& keptAt) const
{
    QString what;
    // Zero and one get their own wording, as the plural would read wrongly: 1 gives "only the
    // first change was recovered", 7 gives "the first 7 changes were recovered, ...".
    if (recovered == 0)
        what = "none of the changes could be recovered";
    else if (recovered == 1)
        what = "only the first change was recovered";
    else
        what = QString("the first %1 changes were recovered, the ones after them are lost").arg(recovered);
    return QString("The end of the journal of the changes to %1 was damaged: %2. The journal is kept in %3 until the map "
                   "is saved.")
        .arg(theMap(file), what, quotedPath(keptAt));
}

QString MapRecoveryTexts::fileChanged(const std::string& file, const std::string& keptAt) const
{
    // Uses quotedPath rather than theMap: a map that has no file yet has nothing on disk that
    // could have changed.
    return QString("The map %1 has changed since BrannicOskaro stopped: the changes that were not saved were not applied "
                   "to it. %2")
        .arg(quotedPath(file), keptUntilDeleted(keptAt));
}

QString MapRecoveryTexts::fileMissing(const std::string& file, const std::string& keptAt) const
{
    return QString("The map %1 no longer exists: the changes that were not saved were not applied. %2")
        .arg(quotedPath(file), keptUntilDeleted(keptAt));
}

QString MapRecoveryTexts::unreadable(const std::string& keptAt) const
{
    return QString("A journal of unsaved changes cannot be read: it is kept in %1 until you delete it.").arg(quotedPath(keptAt));
}

QString MapRecoveryTexts::recoveryOff(const std::string& folder, const core::FileError& error) const
{
    // The true asks failureReason for the reason a write failed, not a read.
    return QString("Recovery after a crash is off: the folder %1 cannot take the journal of your changes (%2). You can go "
                   "on working; save often.")
        .arg(quotedPath(folder), failureReason(error, true));
}

QString MapRecoveryTexts::journalStopped(const std::string& folder, const core::FileError& error) const
{
    return QString("The journal of your changes in the folder %1 can no longer be written (%2): recovery after a crash is "
                   "off. Save your work.")
        .arg(quotedPath(folder), failureReason(error, true));
}
