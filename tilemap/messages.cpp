#include "messages.h"

#include <cerrno>

namespace {

QString reason(const std::error_code& code, bool writing)
{
    switch (code.value()) {
    case ENOENT:
        return writing ? "its folder does not exist" : "the file does not exist";
    case ENOTDIR:
        return "a part of the path is not a folder";
    case EACCES:
    case EPERM:
        return "access is denied";
    case EROFS:
        return "the disk is read-only";
    case ENOSPC:
    case EDQUOT:
        return "the disk is full";
    case EFBIG:
        return writing ? "the disk is full" : "the file is too large";
    case EISDIR:
        return "it is a folder";
    case EINVAL:
        return "it is not a regular file";
    case ENAMETOOLONG:
        return "the name is too long";
    case EIO:
        return "the disk could not be read or written";
    default:
        return QString::fromStdString(code.message());
    }
}

} // namespace

QString quotedPath(const std::string& path)
{
    return QString("“%1”").arg(QString::fromStdString(path));
}

QString cannotOpenMessage(const core::FileError& error)
{
    return QString("Cannot open the map file %1: %2.").arg(quotedPath(error.path), reason(error.code, false));
}

QString cannotSaveMessage(const core::FileError& error)
{
    return QString("Cannot save the map file %1: %2. The file was not changed.")
        .arg(quotedPath(error.path), reason(error.code, true));
}

QString notAMapMessage(const std::string& path, const std::string& why)
{
    return QString("The file %1 is not a usable map: %2. The current map was kept.")
        .arg(quotedPath(path), QString::fromStdString(why));
}

QString cannotLoadPaletteMessage(const std::string& path, const QString& why)
{
    return QString("Cannot load the palette picture %1: %2. The palette was not changed.").arg(quotedPath(path), why);
}

QString cannotWriteScratchMessage(const core::FileError& error)
{
    return QString("Cannot write the picture of the current tile to %1: %2.")
        .arg(quotedPath(error.path), reason(error.code, true));
}

QString notAMapSizeMessage(const QString& answer, const QString& what)
{
    if (answer.trimmed().isEmpty())
        return QString("No number of %1 was given. The map was not changed.").arg(what);
    return QString("“%1” is not a number of %2 from 1 to 32767. The map was not changed.").arg(answer, what);
}

QString tooManyCellsMessage(int cols, int rows)
{
    return QString("A map of %1 columns and %2 lines would have %3 cells; a map holds at most 32767 cells (181 × 181). "
                   "The map was not changed.")
        .arg(cols)
        .arg(rows)
        .arg(cols * rows);
}
