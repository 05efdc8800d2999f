/*
 * Builds the French command line texts and the rule for finding the game folder, for either build
 * of the editor. Both functions take the program's name and the build's settings, so the help and
 * the folder rule name the same texture folder. Each %1 is left in the texts as a placeholder.
 */
#include "editorstarttexts.h"

#include "editorsettings.h"

platform::StartTexts editorStartTexts(const std::string& program, const EditorSettings& settings)
{
    // Without its leading slash the folder is relative to the game folder: "/data/editor/" becomes
    // "data/editor/". An empty textureFolder would make substr throw.
    const std::string textures = settings.textureFolder.substr(1);
    // Starts in the middle of a sentence because it continues the help's closing words "sinon le";
    // the two must be reworded together.
    const std::string kept = settings.hasProjects
        ? "programme le demande au démarrage. Les textures, les terrains et les projets\n"
          "sont lus et écrits sous ce dossier, et le jeu y est démarré.\n"
        : "programme le demande au démarrage. Les textures et les terrains sont lus et\n"
          "écrits sous ce dossier.\n";
    // Only a build with projects mentions the .per file that makes a terrain open as a project.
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
    // TOLVEK_VERSION must be a string literal, since it is joined to its neighbours at compile
    // time.
    texts.version = program + " " TOLVEK_VERSION "\n";
    texts.unknownOption = program + " : option inconnue « %1 »";
    texts.missingFolder = program + " : %1 attend le dossier du jeu";
    texts.secondFile = program + " : un seul fichier à ouvrir, « %1 » est de trop";
    texts.tryHelp = "Essayez « " + program + " --help » pour en savoir plus.\n";
    return texts;
}

platform::GameFolderRule editorGameFolderRule(const std::string& program, const EditorSettings& settings, std::string ownFolder)
{
    // The values fill the rule by position, so their order must follow its fields. The third is
    // the folder that the help names as the sign that the program's own folder will do.
    return {program, std::move(ownFolder), settings.textureFolder.substr(1), "Choisir le dossier du jeu",
        "Le dossier du jeu « %1 » n'existe pas."};
}
