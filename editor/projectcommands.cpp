/*
 * Creates, opens and saves projects: a terrain, a character and a script file of one name under
 * data/. The commands that replace the terrain first let the window ask about unsaved changes,
 * then gather the user's answers, and only then touch the document, so a Cancel on the way changes
 * nothing. Opening reads the terrain first, then names the project, loads the texts and lets the
 * recovery offer an earlier journal. Saving tries all the files, then reports in one message what
 * was written and what was not.
 */
#include "projectcommands.h"

#include "datafilenames.h"
#include "editorsettings.h"
#include "filemessages.h"
#include "journalrecovery.h"
#include "sizequestion.h"
#include "terraindocument.h"
#include "terrainfilecommands.h"
#include "textpanel.h"

#include <filesystem>

namespace {

const char* const newCharacters = "8 8\r\n0";
const char* const newScripts = "1\r\n0 0 3 terrain 0 0";

// "« a »" or "« a » et « b »".
QString listOf(const QStringList& files)
{
    // Needs at least one file, as front() and back() have nothing to give on an empty list. Three
    // files a, b and c give "a, b et c".
    return files.size() == 1 ? files.front() : files.mid(0, files.size() - 1).join(", ") + " et " + files.back();
}

// Neither list may be empty. The strings go in with one arg() call, so a "%2" inside a project's
// name is not taken for a marker.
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
    // The leading space belongs to the sentence cut off, so no blank is left at the end.
    const QString noFileChanged = " Aucun fichier n'a été modifié.";
    if (message.endsWith(noFileChanged))
        message.chop(noFileChanged.size());
    return message;
}

} // namespace

ProjectCommands::ProjectCommands(TerrainDocument& document, platform::Platform& platform, const EditorSettings& settings,
    JournalRecovery& recovery, Frame2* textPanel, TerrainFileCommands& files, platform::FileDialog& dialog, Window window)
    : document_(document)
    , platform_(platform)
    , settings_(settings)
    , recovery_(recovery)
    , textPanel_(textPanel)
    , files_(files)
    , dialog_(dialog)
    , window_(std::move(window))
{
}

std::string ProjectCommands::projectFile(const char* extension) const
{
    return projectFileOf(document_.projectName(), extension);
}

std::string ProjectCommands::projectFileOf(const std::string& name, const char* extension) const
{
    // The name goes into the path as it is; it must have passed projectNameProblem() before a file
    // is read or written there.
    return platform_.programFolder() + "/data/" + name + extension;
}

bool ProjectCommands::refusedProjectName(const QString& name, const QString& outcome)
{
    // The outcome is a whole sentence, shown after the problem; an accepted name shows nothing.
    const auto problem = projectNameProblem(name);
    if (problem)
        warn(*problem + ' ' + outcome);
    return problem.has_value();
}

void ProjectCommands::Nouveau()
{
    if (!window_.askToSaveChanges())
        return;
    const std::optional<QString> name = platform_.inputBox("Nom du projet.");
    if (!name || refusedProjectName(*name, "Le projet n'a pas été créé."))
        return;
    const auto size = askNewSize(platform_, "le projet n'a pas été créé");
    if (!size)
        return;
    // A new project has no file until its first save.
    const core::ProjectIdentity project{{}, name->toStdString(), {newCharacters, newCharacters}, {newScripts, newScripts}};
    // Size and identity go in as one step, so a single undo brings back the former terrain, name
    // and texts together. Each text is given twice, as the current and as the saved one.
    document_.apply(core::TerrainEdit::ofSize(document_.terrain(), size->width, size->height), "Nouveau Projet", project);
}

void ProjectCommands::NouveauTerrain()
{
    if (!window_.askToSaveChanges())
        return;
    const auto size = askNewSize(platform_, "le terrain n'a pas changé");
    if (!size)
        return;
    // The name and the texts stay; only the path is cleared, so the new terrain no longer counts
    // as the file the old one came from.
    core::ProjectIdentity blank = document_.project();
    blank.file.clear();
    document_.apply(core::TerrainEdit::ofSize(document_.terrain(), size->width, size->height), "Nouveau", std::move(blank));
}

void ProjectCommands::OuvrirSimple()
{
    if (!window_.askToSaveChanges())
        return;
    const std::optional<QString> name = platform_.inputBox("Entré le nom du terrain (ex : maison1) : ", "Ouvrir Terrain");
    if (!name || refusedProjectName(*name, "Aucun projet n'a été ouvert."))
        return;
    openProject(*name);
}

void ProjectCommands::openProject(const QString& name)
{
    // A terrain refused leaves the project as it was: its name, so that the next save
    // does not write the old terrain over the file refused, and its texts.
    QStringList problems;
    if (!files_.loadTerrainFile(projectFileOf(name.toStdString(), ".map"), problems)) {
        warn(problems.join('\n'));
        return;
    }
    // The document and the window learn the name before the texts load, since those two calls are
    // given none.
    document_.nameProject(name.toStdString());
    window_.showProject(name);
    for (const QString& problem : {textPanel_->loadCharacterFile(), textPanel_->loadScriptFile()})
        if (!problem.isEmpty())
            problems << problem;
    // An earlier run may have left unsaved edits of this project, its texts among them.
    recovery_.offerForFile(document_, projectFileOf(name.toStdString(), ".map"));
    // This must follow the recovery, which can replace the texts and begin a journal itself; it
    // adds one only when texts are unsaved and there is none yet.
    document_.journalUnsavedTexts();
    if (!problems.isEmpty())
        warn(problems.join('\n'));
}

bool ProjectCommands::mayReplaceProjectFiles()
{
    // When the document's terrain already belongs to this project's .map, its character and script
    // files are replaced without a question too.
    if (document_.file() == projectFile(".map"))
        return true;
    QStringList existing;
    for (const char* extension : {".map", ".per", ".scp"}) {
        // With an error code the tests do not throw: a path that cannot be examined counts as
        // absent. A folder of that name is not listed as a file to replace.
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

bool ProjectCommands::saveProject()
{
    const QString name = QString::fromStdString(document_.projectName());
    // The checks run from left to right and the first refusal ends the command, before any file is
    // written.
    if (refusedProjectName(name, "Rien n'a été enregistré.") || !mayReplaceProjectFiles()
        || !files_.mayWriteOver(projectFile(".map")))
        return false;
    struct Save {
        std::string path;
        QString problem;
    };
    // The files are written while this array is filled, in the order listed. A failure does not
    // stop the later saves; it only leaves its message in `problem`.
    const Save saves[] = {
        {projectFile(".map"), files_.saveTerrainFile(projectFile(".map"))},
        {projectFile(".per"), textPanel_->saveCharacterFile()},
        {projectFile(".scp"), textPanel_->saveScriptFile()},
    };
    QStringList written;
    QStringList failed;
    QStringList problems;
    for (const Save& save : saves)
        (save.problem.isEmpty() ? written : failed) << quotedPath(save.path);
    // Saving the terrain begins a new journal, so a text whose own save failed has to be noted
    // after the saves, not before.
    document_.journalUnsavedTexts();
    if (failed.isEmpty())
        return true;
    // If the terrain was written and the characters were not, the characters' message loses its
    // claim that no file changed; if all three failed, each message keeps it.
    for (const Save& save : saves)
        if (!save.problem.isEmpty())
            problems << (written.isEmpty() ? save.problem : withoutNoFileChanged(save.problem));
    if (!written.isEmpty())
        problems.prepend(partlySavedMessage(name, written, failed));
    warn(problems.join('\n'));
    return false;
}

void ProjectCommands::openFile(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Both paths are made absolute and freed of links and ".." so that two spellings of the data
    // folder compare equal.
    const fs::path file = fs::weakly_canonical(fs::absolute(path), ignored);
    const fs::path data = fs::weakly_canonical(fs::path(platform_.programFolder()) / "data", ignored);
    const QString name = QString::fromStdString(file.stem().string());
    // The .per file decides: without it, a terrain in data/ opens as a plain terrain, while a
    // missing .scp does not matter. replace_extension() changes the path it is called on, hence
    // the copy.
    const bool isProject = settings_.hasProjects && file.extension() == ".map" && file.parent_path() == data
        && fs::exists(fs::path(file).replace_extension(".per"), ignored) && !projectNameProblem(name);
    if (isProject) {
        openProject(name);
        return;
    }
    // openTerrain() takes no path, so the file must be made the dialog's choice first.
    dialog_.choose(QString::fromStdString(path));
    files_.openTerrain();
}

void ProjectCommands::warn(const QString& message)
{
    platform_.messageBox(message, platform::MessageButtons::okWarning);
}
