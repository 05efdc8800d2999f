#pragma once

#include "fileerror.h"

#include <QString>

#include <string>

// The English messages that tell the user which file failed and why.
QString cannotOpenMessage(const core::FileError& error);
QString cannotSaveMessage(const core::FileError& error);
QString notAMapMessage(const std::string& path, const std::string& reason);
QString cannotLoadPaletteMessage(const std::string& path, const QString& reason);
QString cannotWriteScratchMessage(const core::FileError& error);

// "“path”", as the messages quote a file.
QString quotedPath(const std::string& path);
