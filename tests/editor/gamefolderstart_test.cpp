// The terrain editor's start on a folder without the game's data, in French.
#include "editorsettings.h"
#include "editorstarttexts.h"
#include "scriptedplatform.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <QSettings>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Runs the folder search against a scripted user who picks a folder, asks for it to be filled, is
// refused because of a file already there, and then quits.
TEST(EditorGameFolder, AFolderWithoutTheDataIsOfferedToBeMadeOneInFrench)
{
    TempFolder place;
    // The path is static in QSettings and must be set before a settings object is made, so that
    // the test leaves the user's own settings alone.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(place.file("settings")));
    fs::create_directories(place.file("bin"));
    fs::create_directories(place.file("starter-data/data/editor"));
    writeBytes(place.file("starter-data/defaut.bmp"), "palette");
    fs::create_directories(place.file("game"));
    // The same name as a starter file with other contents: this is the clash that stops the copy.
    writeBytes(place.file("game/defaut.bmp"), "mine");

    // Answers are queued in the order the search asks for them: the folder, choice 0 to create, OK
    // on the refusal, then choice 2 to quit, which yields no folder.
    ScriptedPlatform platform("Tolvek Editor", "");
    platform.answerFolder(QString::fromStdString(place.file("game")));
    platform.answerChoice(0);
    platform.answerMessage(platform::MessageAnswer::ok);
    platform.answerChoice(2);
    const auto rule = editorGameFolderRule("tolvek", tolvekSettings(), place.file("bin"));
    EXPECT_EQ(platform::findGameFolder({}, rule, platform), std::nullopt);

    const auto choices = platform.callsOf(ScriptedPlatform::Kind::choice);
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].prompt.toStdString(), "Le dossier « " + place.file("game") + " » ne contient pas les données du jeu. "
        "Voulez-vous en faire un dossier du jeu, avec les données de départ (les textures et le projet d'exemple), ou choisir un autre dossier ?");
    EXPECT_EQ(choices[0].choices, (QStringList{"Créer le dossier du jeu", "Choisir un autre dossier", "Quitter"}));
    EXPECT_EQ(platform.messages()[1].toStdString(), "Impossible de créer le dossier du jeu : le fichier « " + place.file("game/defaut.bmp")
        + " » existe déjà, et rien n'est écrit par-dessus. Aucun fichier n'a été écrit.");
    // The user's file must keep its bytes, not take those of the starter palette.
    EXPECT_EQ(readBytes(place.file("game/defaut.bmp")), "mine");
}

} // namespace
