// The terrain file commands of the main window: Ouvrir Terrain, Enregister Terrain and
// the two routines they share with the project commands.
#include "form1.h"

#include "fileio.h"
#include "filemessages.h"
#include "terrainfile.h"

bool Form1::loadTerrainFile(const std::string& path, QStringList& messages)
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
    if (read.isShort())
        messages << QString("Le fichier %1 est incomplet : son en-tête annonce %2 cases et il n'en donne que %3. Les cases "
                            "qui manquent ont reçu le dernier nombre lu.")
                        .arg(quotedPath(path))
                        .arg(read.cellsDeclared)
                        .arg(read.numbersFound);
    return true;
}

QString Form1::saveTerrainFile(const std::string& path)
{
    if (!core::terrainFitsGrid(terrain()))
        return QString("Le terrain mesure %1 × %2 cases, plus que la grille de 1001 × 1001 : il n'a pas été enregistré "
                       "dans %3. Réduisez-le avec Agrandir Terrain.")
            .arg(terrain().width)
            .arg(terrain().height)
            .arg(quotedPath(path));
    if (const auto error = document_.save(path))
        return cannotSaveMessage(*error);
    return {};
}

void Form1::ouvrir()
{
    if (!askToSaveChanges())
        return;
    if (!settings_.terrainFilter.isEmpty())
        CommonDialog1.filter = settings_.terrainFilter;
    if (platform_.showOpen(CommonDialog1))
        openTerrain();
}

void Form1::openTerrain()
{
    QStringList messages;
    const std::string path = CommonDialog1.fileName.toStdString();
    if (loadTerrainFile(path, messages)) {
        // An earlier run may have left unsaved edits of this file.
        recovery_.offerForFile(document_, path);
        document_.journalUnsavedTexts();
        }
    if (!messages.isEmpty())
        warn(messages.join('\n'));
}

void Form1::EnregisterSous()
{
    saveTerrainAs();
}

bool Form1::saveTerrainAs()
{
    if (!platform_.showSave(CommonDialog1))
        return false;
    const QString problem = saveTerrainFile(CommonDialog1.fileName.toStdString());
    document_.journalUnsavedTexts();
    if (!problem.isEmpty())
        warn(problem);
    return problem.isEmpty();
}
