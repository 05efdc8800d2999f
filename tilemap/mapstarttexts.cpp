/*
 * Supplies the fixed texts and the folder rule with which the editor starts. Both functions only
 * fill a structure and return it; reading the command line and finding the folder happen in the
 * code that receives it.
 */
#include "mapstarttexts.h"

platform::StartTexts mapEditorStartTexts()
{
    platform::StartTexts texts;
    texts.help = "Usage: brannicoskaro [--game DIR] [MAP]\n"
                 "Paints the game's tile maps with the 32 x 32 blocks of one palette picture.\n"
                 "\n"
                 "  --game DIR  work on the game folder DIR\n"
                 "  --help      show this help and stop\n"
                 "  --version   show the version and stop\n"
                 "\n"
                 "MAP, a map file (.map), is opened at start as Open does.\n"
                 "\n"
                 "The game folder is the one --game gives; else the program's own folder when\n"
                 "it holds defaut.bmp; else the game folder last used; else the program asks\n"
                 "for one at start. The palette defaut.bmp and the tile test's pictures are\n"
                 "read and written below that folder.\n";
    texts.version = "brannicoskaro " BRANNICOSKARO_VERSION "\n";
    // The next three messages keep %1 for the offending argument and have no line end, unlike the
    // help, version and hint texts.
    texts.unknownOption = "brannicoskaro: unknown option \"%1\"";
    texts.missingFolder = "brannicoskaro: %1 needs the game folder";
    texts.secondFile = "brannicoskaro: one map to open, \"%1\" is one too many";
    texts.tryHelp = "Try \"brannicoskaro --help\" for more.\n";
    return texts;
}

platform::GameFolderRule mapEditorGameFolderRule(std::string ownFolder)
{
    // The values follow the order of the structure's fields, so a field added there in between
    // would shift them.
    return {"brannicoskaro", std::move(ownFolder), "defaut.bmp", "Choose the game folder",
        "The game folder \"%1\" does not exist."};
}
