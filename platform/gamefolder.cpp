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

void keepAsLastChosen(const std::string& folder, const GameFolderRule& rule)
{
    QSettings settings(organisation, QString::fromStdString(rule.program));
    settings.setValue(lastFolderKey, QString::fromStdString(folder));
}

// The folder once it holds the game's data: as it is, made a game folder, or another one
// chosen instead. Nothing when the user gives up.
std::optional<std::string> withGameData(std::string folder, const GameFolderRule& rule, Platform& platform)
{
    enum { make, chooseAnother };
    while (!holdsGameData(folder, rule)) {
        switch (platform.choice(rule.noGameData.arg(QString::fromStdString(folder)), rule.noGameDataChoices)) {
        case make:
            if (const auto fault = core::makeGameFolder(rule.ownFolder, folder))
                platform.messageBox(rule.cannotMake(*fault), MessageButtons::okWarning);
            break;
        case chooseAnother:
            if (const auto chosen = platform.chooseFolder(rule.chooseTitle))
                folder = plainFolder(*chosen);
            else
                return std::nullopt;
            break;
        default:
            return std::nullopt;
        }
    }
    return folder;
}

// A folder is kept for the next start only once it holds the game's data, so that a
// start given up asks again next time.
std::optional<std::string> keptWithGameData(const std::string& folder, const GameFolderRule& rule, Platform& platform)
{
    const auto found = withGameData(folder, rule, platform);
    if (found)
        keepAsLastChosen(*found, rule);
    return found;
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
        return keptWithGameData(given, rule, platform);
    }
    if (holdsGameData(rule.ownFolder, rule))
        return rule.ownFolder;
    if (const std::string last = lastChosen(rule); isFolder(last))
        return keptWithGameData(last, rule, platform);
    if (const auto chosen = platform.chooseFolder(rule.chooseTitle))
        return keptWithGameData(plainFolder(*chosen), rule, platform);
    return std::nullopt;
}

} // namespace platform
