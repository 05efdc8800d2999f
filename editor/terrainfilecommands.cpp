/*
 * Reads and writes terrain files for the menu commands and turns each failure into a French
 * message. loadTerrainFile and saveTerrainFile hand their messages back, so that a caller may show
 * them with its own; openTerrain and saveTerrainAs show them in a box. Opening goes in a fixed
 * order: the question about unsaved changes, the dialog, the read, the offer of recovery, then the
 * journal of unsaved texts.
 */
#include "terrainfilecommands.h"

#include "diskchanges.h"
#include "editorsettings.h"
#include "filemessages.h"
#include "journalrecovery.h"
#include "terraindocument.h"
#include "terrainfile.h"

TerrainFileCommands::TerrainFileCommands(TerrainDocument& document, platform::Platform& platform, const EditorSettings& settings,
    JournalRecovery& recovery, DiskChanges& diskChanges, platform::FileDialog& dialog, std::function<bool()> askToSaveChanges)
    : document_(document)
    , platform_(platform)
    , settings_(settings)
    , recovery_(recovery)
    , diskChanges_(diskChanges)
    , dialog_(dialog)
    , askToSaveChanges_(std::move(askToSaveChanges))
{
}

bool TerrainFileCommands::loadTerrainFile(const std::string& path, QStringList& messages)
{
    const core::TerrainFileRead read = document_.read(path);
    if (read.error) {
        messages << cannotOpenMessage(*read.error);
        return false;
    }
    if (read.parse == core::TerrainParse::noHeader) {
        messages << QString("Le fichier %1 n'est pas un fichier de terrain : il ne commence pas par la largeur et la hauteur.")
                        .arg(quotedPath(path));
        return false;
    }
    // A short file still counts as read: the message is a notice, and the result stays true so
    // that openTerrain goes on to the recovery.
    if (read.isShort())
        messages << QString("Le fichier %1 est incomplet : son en-tête annonce %2 cases et il n'en donne que %3. Les cases "
                            "qui manquent ont reçu le dernier nombre lu.")
                        .arg(quotedPath(path))
                        .arg(read.cellsDeclared)
                        .arg(read.numbersFound);
    return true;
}

QString TerrainFileCommands::saveTerrainFile(const std::string& path)
{
    // The size is checked before anything is written, so a terrain too large for the grid leaves
    // the file at `path` as it was.
    const core::TerrainMap& terrain = document_.terrain();
    if (!core::terrainFitsGrid(terrain))
        return QString("Le terrain mesure %1 × %2 cases, plus que la grille de 1001 × 1001 : il n'a pas été enregistré "
                       "dans %3. Réduisez-le avec Agrandir Terrain.")
            .arg(terrain.width)
            .arg(terrain.height)
            .arg(quotedPath(path));
    if (const auto error = document_.save(path))
        return cannotSaveMessage(*error);
    return {};
}

bool TerrainFileCommands::mayWriteOver(const std::string& path)
{
    return diskChanges_.mayWriteOver(path);
}

void TerrainFileCommands::ouvrir()
{
    if (!askToSaveChanges_())
        return;
    // Without a filter in the settings, the dialog keeps the one it has.
    if (!settings_.terrainFilter.isEmpty())
        dialog_.filter = settings_.terrainFilter;
    if (platform_.showOpen(dialog_))
        openTerrain();
}

void TerrainFileCommands::openTerrain()
{
    QStringList messages;
    const std::string path = dialog_.fileName.toStdString();
    if (loadTerrainFile(path, messages)) {
        // An earlier run may have left unsaved edits of this file.
        recovery_.offerForFile(document_, path);
        // Reading began the journal afresh, but project texts typed earlier may still be unsaved;
        // they need a journal again.
        document_.journalUnsavedTexts();
    }
    if (!messages.isEmpty())
        warn(messages.join('\n'));
}

bool TerrainFileCommands::saveTerrainAs()
{
    // The check for a change on the disk comes second because it needs the name just chosen. A
    // refusal of either ends the command with no message from here.
    if (!platform_.showSave(dialog_) || !diskChanges_.mayWriteOver(dialog_.fileName.toStdString()))
        return false;
    const QString problem = saveTerrainFile(dialog_.fileName.toStdString());
    // Saving the terrain does not save the texts, so those still unsaved go back into a journal.
    document_.journalUnsavedTexts();
    if (!problem.isEmpty())
        warn(problem);
    return problem.isEmpty();
}

void TerrainFileCommands::warn(const QString& message)
{
    platform_.messageBox(message, platform::MessageButtons::okWarning);
}
