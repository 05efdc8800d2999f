#pragma once

#include "starterdata.h"
#include "startoptions.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

namespace platform {

class Platform;

// How a program finds the game folder it works on.
struct GameFolderRule {
    // The program's name, under which the last game folder used is kept.
    std::string program;
    // The program's own folder, which the build lays out as a game folder.
    std::string ownFolder;
    // Below a folder, the file or folder that tells that it holds the game's data.
    std::string dataMarker;
    // The folder dialog's title, and the message for a --game folder that does not
    // exist (%1 stands for it).
    QString chooseTitle;
    QString noSuchFolder;
    // The question for a folder without the game's data (%1 stands for it), and its
    // three answers: make it a game folder, choose another folder, give up the start.
    QString noGameData;
    QStringList noGameDataChoices;
    // Why the folder could not be made a game folder.
    std::function<QString(const core::GameFolderFault&)> cannotMake;
};

// Whether `folder` holds the game's data by the rule's marker.
bool holdsGameData(const std::string& folder, const GameFolderRule& rule);

// The game folder: the one --game gives, else the own folder when it holds the game's
// data, else the last one chosen, else one asked for with a folder dialog. A folder
// without the game's data is first made a game folder with the starter data, or
// another is chosen, as the user answers. The folder given with --game or in the
// dialog is kept as the last one chosen. Nothing, after a message for a --game folder
// that does not exist, when the dialog is cancelled or when the user gives up: the
// program then ends, with nothing written.
std::optional<std::string> findGameFolder(const StartOptions& options, const GameFolderRule& rule, Platform& platform);

} // namespace platform
