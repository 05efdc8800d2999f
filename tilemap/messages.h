#pragma once

#include "fileerror.h"
#include "picture.h"

#include <QString>

#include <string>

// The English messages that tell the user which file failed and why.
QString cannotOpenMessage(const core::FileError& error);
QString cannotSaveMessage(const core::FileError& error);
QString notAMapMessage(const std::string& path, const std::string& reason);
QString cannotLoadPaletteMessage(const std::string& path, const QString& reason);
// Why a picture could not be loaded, e.g. "the file is truncated".
QString pictureReason(const platform::PictureError& error);
QString cannotWriteScratchMessage(const core::FileError& error);
// An answer to "New" that is no size; `what` is "columns" or "lines".
QString notAMapSizeMessage(const QString& answer, const QString& what);
QString tooManyCellsMessage(int cols, int rows);
// The question before unsaved changes are thrown away; `path` is empty for a map that
// has no file yet.
QString unsavedChangesMessage(const std::string& path);

// Why reading (or writing) a file failed, e.g. "the disk is full".
QString failureReason(const core::FileError& error, bool writing);

// "“path”", as the messages quote a file.
QString quotedPath(const std::string& path);
