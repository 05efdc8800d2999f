/*
 * Builds the sentences that tell the user about a map file changed or held open outside the
 * editor. Each method only formats its arguments, with the path quoted, and keeps no state.
 */
#include "mapdiskchangetexts.h"

#include "messages.h"

QString MapDiskChangeTexts::reloadQuestion(const std::string& file) const
{
    return QString("The map %1 was changed on the disk by another program, and your changes to it are not saved. Do you "
                   "want to reload the file (your changes are then set aside in their journal) or keep yours (saving will "
                   "then ask before replacing the file)?")
        .arg(quotedPath(file));
}

QStringList MapDiskChangeTexts::reloadChoices() const
{
    // The same order as in the question: reload first, keep second.
    return {"&Reload the file", "&Keep mine"};
}

QString MapDiskChangeTexts::reloaded(const std::string& file, const std::string& keptAt, bool hadChanges) const
{
    const QString read = QString("The map %1 changed on the disk: it was reloaded.").arg(quotedPath(file));
    if (!hadChanges)
        return read;
    // An empty path means that no journal holds the changes, so the text says so instead of naming
    // a place.
    if (keptAt.empty())
        return read + " No journal kept your unsaved changes.";
    return read + QString(" Your unsaved changes are kept in %1.").arg(quotedPath(keptAt));
}

QString MapDiskChangeTexts::writeOverQuestion(const std::string& file, const QDateTime& changed) const
{
    // One arg call fills the three places at once, so a %2 inside the file's name is not replaced
    // by the date.
    return QString("The file %1 was changed on the disk on %2 at %3, since this map was read or saved. Do you want to "
                   "replace it all the same? What it holds now will be lost.")
        .arg(quotedPath(file), changed.toString("yyyy-MM-dd"), changed.toString("HH:mm:ss"));
}

QString MapDiskChangeTexts::unsavedElsewhere(const std::string& file) const
{
    return QString("The file %1 is also open in another program, which holds unsaved changes to it. If you both save it, "
                   "one will replace the other's work.")
        .arg(quotedPath(file));
}
