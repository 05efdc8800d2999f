/*
 * Turns failures and refusals into the sentences shown to the user. failureReason gives the cause
 * as a fragment in small letters without a full stop, and the other functions set it after a
 * colon, next to the path that quotedPath puts in quotes. Nothing is displayed here; callers get
 * the text back.
 */
#include "messages.h"

#include "filefault.h"

// The direction of the failed access goes into the classification, so pass true for saving and
// false for loading.
QString failureReason(const core::FileError& error, bool writing)
{
    switch (core::faultOf(error, writing)) {
    case core::FileFault::missingFile:
        return "the file does not exist";
    case core::FileFault::missingFolder:
        return "its folder does not exist";
    case core::FileFault::pathNotFolder:
        return "a part of the path is not a folder";
    case core::FileFault::accessDenied:
        return "access is denied";
    case core::FileFault::readOnlyDisk:
        return "the disk is read-only";
    case core::FileFault::diskFull:
        return "the disk is full";
    case core::FileFault::fileTooLarge:
        return "the file is too large";
    case core::FileFault::isFolder:
        return "it is a folder";
    case core::FileFault::notRegularFile:
        return "it is not a regular file";
    case core::FileFault::nameTooLong:
        return "the name is too long";
    case core::FileFault::diskError:
        return "the disk could not be read or written";
    case core::FileFault::changedWhileRead:
        return "the file changed while it was read";
    // A fault without wording of its own leaves the switch and gets the system's own message
    // below.
    case core::FileFault::other:
        break;
    }
    return QString::fromStdString(error.code.message());
}

QString quotedPath(const std::string& path)
{
    // The path is read as UTF-8.
    return QString("“%1”").arg(QString::fromStdString(path));
}

QString cannotOpenMessage(const core::FileError& error)
{
    return QString("Cannot open the map file %1: %2.").arg(quotedPath(error.path), failureReason(error, false));
}

QString cannotSaveMessage(const core::FileError& error)
{
    // The text promises that the old file is intact, so it fits only a save that leaves the file
    // alone when it fails.
    return QString("Cannot save the map file %1: %2. The file was not changed.")
        .arg(quotedPath(error.path), failureReason(error, true));
}

QString notAMapMessage(const std::string& path, const std::string& why)
{
    // Both parts go in with one arg call, so a % in the path is not taken for a place to fill.
    return QString("The file %1 is not a usable map: %2. The current map was kept.")
        .arg(quotedPath(path), QString::fromStdString(why));
}

QString cannotLoadPaletteMessage(const std::string& path, const QString& why)
{
    return QString("Cannot load the palette picture %1: %2. The palette was not changed.").arg(quotedPath(path), why);
}

QString pictureReason(const platform::PictureError& error)
{
    // An error with a file part failed at reading; without one the picture was read but refused,
    // and the refusal gives the reason.
    return error.file ? failureReason(*error.file, false) : QString::fromStdString(core::englishText(error.refusal));
}

QString cannotWriteScratchMessage(const core::FileError& error)
{
    return QString("Cannot write the picture of the current tile to %1: %2.")
        .arg(quotedPath(error.path), failureReason(error, true));
}

QString notAMapSizeMessage(const QString& answer, const QString& what)
{
    // A blank answer is not quoted back, as the user would see only empty quotes; spaces alone
    // count as blank.
    if (answer.trimmed().isEmpty())
        return QString("No number of %1 was given. The map was not changed.").arg(what);
    return QString("“%1” is not a number of %2 from 1 to 32767. The map was not changed.").arg(answer, what);
}

QString tooManyCellsMessage(int cols, int rows)
{
    // For 182 columns and 181 lines this reports 32942 cells. With both numbers at most 32767 the
    // product still fits a 32-bit int. Chained arg calls do no harm here, as numbers hold no %.
    return QString("A map of %1 columns and %2 lines would have %3 cells; a map holds at most 32767 cells (181 × 181). "
                   "The map was not changed.")
        .arg(cols)
        .arg(rows)
        .arg(cols * rows);
}

QString unsavedChangesMessage(const std::string& path)
{
    // A map without a file is named in words, since there is no path to quote.
    if (path.empty())
        return "Do you want to save your changes to the new map ?";
    return QString("Do you want to save your changes to the map %1 ?").arg(quotedPath(path));
}
