/*
 * Composes the French command-line texts and the game folder rule from the program name and the
 * settings of a build. Nothing is printed or checked here: the results are plain values for the
 * platform code, which also receives the function that words a failed folder creation. The %1
 * marks in the texts are left in place for whoever shows them.
 */
#include "editorstarttexts.h"

#include "editorsettings.h"
#include "filemessages.h"

namespace {

// Most kinds only choose a clause for the shared sentence at the end, so a clause starts in lower
// case and has no full stop.
QString cannotMakeGameFolderMessage(const core::GameFolderFault& fault)
{
    const QString path = quotedPath(fault.error.path);
    QString why;
    switch (fault.kind) {
    case core::GameFolderFault::Kind::noStarterData:
        // This case returns its own full sentence, because the path names the program and not a
        // file that failed.
        return QString("Impossible de créer le dossier du jeu : les données de départ sont introuvables à côté du programme %1.").arg(path);
    case core::GameFolderFault::Kind::unreadable:
        // The flag of failureReason() is false for a failed read and true for a failed write, as
        // in the unwritable case below.
        why = QString("le fichier %1 ne peut être lu (%2)").arg(path, failureReason(fault.error, false));
        break;
    case core::GameFolderFault::Kind::notAFolder:
        why = QString("%1 existe déjà et n'est pas un dossier").arg(path);
        break;
    case core::GameFolderFault::Kind::alreadyThere:
        why = QString("le fichier %1 existe déjà, et rien n'est écrit par-dessus").arg(path);
        break;
    case core::GameFolderFault::Kind::unwritable:
        why = QString("le fichier %1 n'a pas pu être écrit (%2)").arg(path, failureReason(fault.error, true));
        break;
    }
    return "Impossible de créer le dossier du jeu : " + why + ". Aucun fichier n'a été écrit.";
}

} // namespace

platform::StartTexts editorStartTexts(const std::string& program, const EditorSettings& settings)
{
    // Drops the leading slash, so that "/data/editor/" reads "data/editor/" in the help. The
    // folder must not be empty, since substr(1) throws on an empty string.
    const std::string textures = settings.textureFolder.substr(1);
    // Continues the sentence that the help leaves open at "sinon le", so it has to start with
    // "programme" and fit that line break.
    const std::string kept = settings.hasProjects
        ? "programme le demande au démarrage. Les textures, les terrains et les projets\n"
          "sont lus et écrits sous ce dossier, et le jeu y est démarré.\n"
        : "programme le demande au démarrage. Les textures et les terrains sont lus et\n"
          "écrits sous ce dossier.\n";
    const std::string opened = settings.hasProjects
        ? "FICHIER, un terrain (.map), est ouvert au démarrage. Un terrain du dossier data/\n"
          "du jeu accompagné d'un fichier .per du même nom s'ouvre comme projet ; tout\n"
          "autre terrain s'ouvre comme par Ouvrir Terrain.\n"
        : "FICHIER, un terrain (.map), est ouvert au démarrage comme par Ouvrir.\n";
    platform::StartTexts texts;
    texts.help = "Usage: " + program + " [--game DOSSIER] [FICHIER]\n"
        "Peint les terrains du jeu avec la palette de ses textures.\n"
        "\n"
        "  --game DOSSIER  travaille sur le dossier du jeu DOSSIER\n"
        "  --help          affiche cette aide et s'arrête\n"
        "  --version       affiche la version et s'arrête\n"
        "\n"
        + opened
        + "\n"
          "Le dossier du jeu est celui que donne --game ; sinon le dossier du programme\n"
          "quand il contient "
        + textures
        + " ; sinon le dernier dossier du jeu utilisé ; sinon le\n" + kept;
    // TOLVEK_VERSION must be a string literal, as it is joined to its neighbours before the
    // addition runs.
    texts.version = program + " " TOLVEK_VERSION "\n";
    texts.unknownOption = program + " : option inconnue « %1 »";
    texts.missingFolder = program + " : %1 attend le dossier du jeu";
    texts.secondFile = program + " : un seul fichier à ouvrir, « %1 » est de trop";
    texts.tryHelp = "Essayez « " + program + " --help » pour en savoir plus.\n";
    return texts;
}

platform::GameFolderRule editorGameFolderRule(const std::string& program, const EditorSettings& settings, std::string ownFolder)
{
    // The folder to look for is relative, without the leading slash, like the one named in the
    // help.
    return {program, std::move(ownFolder), settings.textureFolder.substr(1), "Choisir le dossier du jeu",
        "Le dossier du jeu « %1 » n'existe pas.",
        "Le dossier « %1 » ne contient pas les données du jeu. Voulez-vous en faire un dossier du jeu, avec les "
        "données de départ (les textures et le projet d'exemple), ou choisir un autre dossier ?",
        {"Créer le dossier du jeu", "Choisir un autre dossier", "Quitter"}, cannotMakeGameFolderMessage};
}
