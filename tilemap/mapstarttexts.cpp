/*
 * Supplies the program's texts for its command line and for choosing or making a game folder. Both
 * public functions only fill in a structure for the platform code to use. The message for a failed
 * folder is handed over as a function, because its words depend on the fault that occurs.
 */
#include "mapstarttexts.h"

#include "messages.h"

namespace {

QString cannotMakeGameFolderMessage(const core::GameFolderFault& fault)
{
    const QString path = quotedPath(fault.error.path);
    QString why;
    switch (fault.kind) {
    case core::GameFolderFault::Kind::noStarterData:
        // Returns at once because this sentence is complete in itself; the other kinds set only
        // the reason and share the ending below the switch.
        return QString("Cannot make the game folder: there is no starter data beside the program %1.").arg(path);
    case core::GameFolderFault::Kind::unreadable:
        // The flag picks the reason's wording: false here for a failed read, true below for a
        // failed write.
        why = QString("the file %1 cannot be read (%2)").arg(path, failureReason(fault.error, false));
        break;
    case core::GameFolderFault::Kind::notAFolder:
        why = QString("%1 is there already and is not a folder").arg(path);
        break;
    case core::GameFolderFault::Kind::alreadyThere:
        why = QString("the file %1 is there already, and nothing is written over it").arg(path);
        break;
    case core::GameFolderFault::Kind::unwritable:
        why = QString("the file %1 could not be written (%2)").arg(path, failureReason(fault.error, true));
        break;
    }
    return "Cannot make the game folder: " + why + ". No file was written.";
}

} // namespace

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
    // The literals are joined at compile time, so BRANNICOSKARO_VERSION must itself be a string
    // literal.
    texts.version = "brannicoskaro " BRANNICOSKARO_VERSION "\n";
    // The %1 is left in place here, since the offending argument is not known yet.
    texts.unknownOption = "brannicoskaro: unknown option \"%1\"";
    texts.missingFolder = "brannicoskaro: %1 needs the game folder";
    texts.secondFile = "brannicoskaro: one map to open, \"%1\" is one too many";
    texts.tryHelp = "Try \"brannicoskaro --help\" for more.\n";
    return texts;
}

platform::GameFolderRule mapEditorGameFolderRule(std::string ownFolder)
{
    // These values are matched to the rule's members by position, and several neighbours are plain
    // strings, so two swapped texts could still compile. The folder is taken by value and moved
    // on, which spares a copy.
    return {"brannicoskaro", std::move(ownFolder), "defaut.bmp", "Choose the game folder",
        "The game folder \"%1\" does not exist.",
        "The folder \"%1\" holds no game data. Do you want to make it a game folder with the starter data (the "
        "palette defaut.bmp, the textures and a sample project), or choose another folder?",
        {"Make a game folder", "Choose another folder", "Quit"}, cannotMakeGameFolderMessage};
}
