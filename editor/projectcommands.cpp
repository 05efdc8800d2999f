// The project commands of the main window: a terrain file, a character file and a
// script file of one name in the program's data folder.
#include "form1.h"

#include "datafilenames.h"
#include "filemessages.h"
#include "textpanel.h"

#include <filesystem>

namespace {

const char* const newCharacters = "8 8\r\n0";
const char* const newScripts = "1\r\n0 0 3 terrain 0 0";

// "« a »" or "« a » et « b »".
QString listOf(const QStringList& files)
{
    return files.size() == 1 ? files.front() : files.mid(0, files.size() - 1).join(", ") + " et " + files.back();
}

QString partlySavedMessage(const QString& project, const QStringList& written, const QStringList& failed)
{
    return QString("Le projet « %1 » n'a été enregistré qu'en partie : %2 %3, %4 %5.")
        .arg(project, listOf(written), written.size() == 1 ? "a été enregistré" : "ont été enregistrés", listOf(failed),
            failed.size() == 1 ? "ne l'a pas été et reste tel qu'il était" : "ne l'ont pas été et restent tels qu'ils étaient");
}

// A failed save's message ends by saying that no file was changed, which no longer holds
// once other files of the project were written; the project's message says what stayed.
QString withoutNoFileChanged(QString message)
{
    const QString noFileChanged = " Aucun fichier n'a été modifié.";
    if (message.endsWith(noFileChanged))
        message.chop(noFileChanged.size());
    return message;
}

} // namespace

std::string Form1::projectFile(const char* extension) const
{
    return projectFileOf(document_.projectName(), extension);
}

std::string Form1::projectFileOf(const std::string& name, const char* extension) const
{
    return platform_.programFolder() + "/data/" + name + extension;
}

bool Form1::refusedProjectName(const QString& name, const QString& outcome)
{
    const auto problem = projectNameProblem(name);
    if (problem)
        warn(*problem + ' ' + outcome);
    return problem.has_value();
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
    if (!askToSaveChanges())
        return;
    const std::optional<QString> name = platform_.inputBox("Nom du projet.");
    if (!name || refusedProjectName(*name, "Le projet n'a pas été créé."))
        return;
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!askNewSize(width, height, "le projet n'a pas été créé"))
        return;
    // A new project has no file until its first save.
    const core::ProjectIdentity project{{}, name->toStdString(), {newCharacters, newCharacters}, {newScripts, newScripts}};
    document_.apply(core::TerrainEdit::ofSize(terrain(), width, height), "Nouveau Projet", project);
}

void Form1::NouveauTerrain()
{
    if (!askToSaveChanges())
        return;
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (!askNewSize(width, height, "le terrain n'a pas changé"))
        return;
    core::ProjectIdentity blank = document_.project();
    blank.file.clear();
    document_.apply(core::TerrainEdit::ofSize(terrain(), width, height), "Nouveau", std::move(blank));
}

void Form1::OuvrirSimple()
{
    if (!askToSaveChanges())
        return;
    const std::optional<QString> name = platform_.inputBox("Entré le nom du terrain (ex : maison1) : ", "Ouvrir Terrain");
    if (!name || refusedProjectName(*name, "Aucun projet n'a été ouvert."))
        return;
    openProject(*name);
}

void Form1::openProject(const QString& name)
{
    // A terrain refused leaves the project as it was: its name, so that the next save
    // does not write the old terrain over the file refused, and its texts.
    QStringList problems;
    if (!loadTerrainFile(projectFileOf(name.toStdString(), ".map"), problems)) {
        warn(problems.join('\n'));
        return;
    }
    document_.nameProject(name.toStdString());
    setWindowTitle("Vardune - " + name);
    for (const QString& problem : {frame2_->loadCharacterFile(), frame2_->loadScriptFile()})
        if (!problem.isEmpty())
            problems << problem;
    // An earlier run may have left unsaved edits of this project, its texts among them.
    recovery_.offerForFile(document_, projectFileOf(name.toStdString(), ".map"));
    document_.journalUnsavedTexts();
    if (!problems.isEmpty())
        warn(problems.join('\n'));
}

void Form1::SauverProjet()
{
    saveProject();
}

bool Form1::mayReplaceProjectFiles()
{
    if (document_.file() == projectFile(".map"))
        return true;
    QStringList existing;
    for (const char* extension : {".map", ".per", ".scp"}) {
        std::error_code unknown;
        if (std::filesystem::exists(projectFile(extension), unknown) && !std::filesystem::is_directory(projectFile(extension), unknown))
            existing << quotedPath(projectFile(extension));
    }
    if (existing.isEmpty())
        return true;
    const QString question = existing.size() == 1
        ? QString("Le fichier %1 existe déjà. Voulez-vous le remplacer ?").arg(existing.front())
        : QString("Les fichiers %1 existent déjà. Voulez-vous les remplacer ?").arg(listOf(existing));
    return platform_.messageBox(question, platform::MessageButtons::yesNo) == platform::MessageAnswer::yes;
}

bool Form1::saveProject()
{
    const QString name = QString::fromStdString(document_.projectName());
    if (refusedProjectName(name, "Rien n'a été enregistré.") || !mayReplaceProjectFiles())
        return false;
    struct Save {
        std::string path;
        QString problem;
    };
    const Save saves[] = {
        {projectFile(".map"), saveTerrainFile(projectFile(".map"))},
        {projectFile(".per"), frame2_->saveCharacterFile()},
        {projectFile(".scp"), frame2_->saveScriptFile()},
    };
    QStringList written;
    QStringList failed;
    QStringList problems;
    for (const Save& save : saves)
        (save.problem.isEmpty() ? written : failed) << quotedPath(save.path);
    document_.journalUnsavedTexts();
    if (failed.isEmpty())
        return true;
    for (const Save& save : saves)
        if (!save.problem.isEmpty())
            problems << (written.isEmpty() ? save.problem : withoutNoFileChanged(save.problem));
    if (!written.isEmpty())
        problems.prepend(partlySavedMessage(name, written, failed));
    warn(problems.join('\n'));
    return false;
}

void Form1::openFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    const fs::path file = fs::weakly_canonical(fs::absolute(path), ignored);
    const fs::path data = fs::weakly_canonical(fs::path(platform_.programFolder()) / "data", ignored);
    const QString name = QString::fromStdString(file.stem().string());
    const bool isProject = settings_.hasProjects && file.extension() == ".map" && file.parent_path() == data
        && fs::exists(fs::path(file).replace_extension(".per"), ignored) && !projectNameProblem(name);
    if (isProject) {
        openProject(name);
        return;
    }
    CommonDialog1.choose(QString::fromStdString(path));
    openTerrain();
}
