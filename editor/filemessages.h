#pragma once

#include "fileerror.h"
#include "picture.h"

#include <QString>

// The French messages that tell the user which file failed and why.
QString cannotOpenMessage(const core::FileError& error);
QString cannotSaveMessage(const core::FileError& error);
// The same without saying that no file changed, for a save that changed some.
QString cannotSaveFileMessage(const core::FileError& error);
// Why a picture could not be loaded, e.g. "le fichier est tronqué".
QString pictureReason(const platform::PictureError& error);

// Why reading (or writing) a file failed, e.g. "le disque est plein".
QString failureReason(const core::FileError& error, bool writing);

// "« path »", as the messages quote a file.
QString quotedPath(const std::string& path);
