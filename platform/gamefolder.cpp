/*
 * Settles the folder a program works on by trying candidates in turn and stopping at the first
 * that passes. Folders given or picked go through plainFolder before keptAsLastChosen stores them,
 * so lastChosen later reads back a plain path. The settings are keyed by the program's name, which
 * keeps the programs' choices apart.
 */
#include "gamefolder.h"

#include "platform.h"

#include <QSettings>

#include <filesystem>

namespace platform {
namespace {

const char* const organisation = "tolvek-suite";
const char* const lastFolderKey = "gameFolder";

// Absolute, without "." or ".." steps, and without a trailing slash.
std::string plainFolder(const std::string& folder)
{
    std::error_code ignored;
    std::string plain = std::filesystem::absolute(folder, ignored).lexically_normal().string();
    // Normalising "/srv/x/../game/" gives "/srv/game/", and this loop takes off the slash; the
    // size test spares the root folder "/".
    while (plain.size() > 1 && plain.back() == '/')
        plain.pop_back();
    return plain;
}

bool isFolder(const std::string& folder)
{
    std::error_code ignored;
    return !folder.empty() && std::filesystem::is_directory(folder, ignored);
}

std::string lastChosen(const GameFolderRule& rule)
{
    const QSettings settings(organisation, QString::fromStdString(rule.program));
    return settings.value(lastFolderKey).toString().toStdString();
}

std::string keptAsLastChosen(const std::string& folder, const GameFolderRule& rule)
{
    QSettings settings(organisation, QString::fromStdString(rule.program));
    settings.setValue(lastFolderKey, QString::fromStdString(folder));
    return folder;
}

} // namespace

bool holdsGameData(const std::string& folder, const GameFolderRule& rule)
{
    std::error_code ignored;
    return std::filesystem::exists(folder + "/" + rule.dataMarker, ignored);
}

std::optional<std::string> findGameFolder(const StartOptions& options, const GameFolderRule& rule, Platform& platform)
{
    if (!options.gameFolder.empty()) {
        const std::string given = plainFolder(options.gameFolder);
        if (!isFolder(given)) {
            platform.messageBox(QString(rule.noSuchFolder).arg(QString::fromStdString(given)), MessageButtons::okWarning);
            return std::nullopt;
        }
        return keptAsLastChosen(given, rule);
    }
    // The own folder is returned without being stored, so an earlier choice stays remembered.
    if (holdsGameData(rule.ownFolder, rule))
        return rule.ownFolder;
    // The remembered folder may be gone by now, and an empty string comes back when none was
    // stored; isFolder turns both away.
    if (const std::string last = lastChosen(rule); isFolder(last))
        return last;
    if (const auto chosen = platform.chooseFolder(rule.chooseTitle))
        return keptAsLastChosen(plainFolder(*chosen), rule);
    return std::nullopt;
}

} // namespace platform
