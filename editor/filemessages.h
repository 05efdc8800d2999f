#pragma once

#include "fileerror.h"

#include <QString>

// The French messages that tell the user which file failed and why.
QString cannotOpenMessage(const core::FileError& error);
QString cannotSaveMessage(const core::FileError& error);

// "« path »", as the messages quote a file.
QString quotedPath(const std::string& path);
