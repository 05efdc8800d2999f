// The project commands of the main window: a terrain file, a character file and a
// script file of one name in the program's data folder.
#include "form1.h"

#include "textpanel.h"

namespace {

const char* const newCharacters = "8 8\r\n0";
const char* const newScripts = "1\r\n0 0 3 terrain 0 0";

} // namespace

std::string Form1::projectFile(const char* extension) const
{
    return platform_.programFolder() + "/data/" + projectName + extension;
}

bool Form1::askNewSize(std::int32_t& width, std::int32_t& height, const QString& unchanged)
{
    const auto newWidth = askSize("Largeur du terrain.", 1, core::TerrainGrid::side, unchanged);
    if (!newWidth)
        return false;
    const auto newHeight = askSize("Hauteur du terrain.", 1, core::TerrainGrid::side, unchanged);
    if (!newHeight)
        return false;
    width = *newWidth;
    height = *newHeight;
    return true;
}

void Form1::Nouveau()
{
    const std::optional<QString> name = platform_.inputBox("Nom du projet.");
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!name || !askNewSize(width, height, "le projet n'a pas été créé"))
        return;
    projectName = name->toStdString();
    terrain.width = width;
    terrain.height = height;
    frame2_->setCharacterText(newCharacters);
    frame2_->setScriptText(newScripts);
    setScrollMaxima(std::int64_t(terrain.width) - 1, std::int64_t(terrain.height) - 1);
    aff();
}

void Form1::NouveauTerrain()
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!askNewSize(width, height, "le terrain n'a pas changé"))
        return;
    terrain.width = width;
    terrain.height = height;
    setScrollMaxima(std::int64_t(width) - 1, std::int64_t(height) - 1);
    aff();
}

void Form1::OuvrirSimple()
{
    const std::optional<QString> name = platform_.inputBox("Entré le nom du terrain (ex : maison1) : ", "Ouvrir Terrain");
    if (!name)
        return;
    projectName = name->toStdString();
    setWindowTitle("Vardune - " + *name);
    QStringList problems;
    if (const QString problem = loadTerrainFile(projectFile(".map")); !problem.isEmpty()) {
        problems << problem;
    } else {
        setScrollMaxima(std::int64_t(terrain.width) - 1, std::int64_t(terrain.height) - 1);
        aff();
    }
    for (const QString& problem : {frame2_->loadCharacterFile(), frame2_->loadScriptFile()})
        if (!problem.isEmpty())
            problems << problem;
    if (!problems.isEmpty())
        warn(problems.join('\n'));
}

void Form1::SauverProjet()
{
    QStringList problems;
    for (const QString& problem : {saveTerrainFile(projectFile(".map")), frame2_->saveCharacterFile(), frame2_->saveScriptFile()})
        if (!problem.isEmpty())
            problems << problem;
    if (!problems.isEmpty())
        warn(problems.join('\n'));
}
