// The map file commands of the main window: Open, Save and Save as ..., and the two
// routines they share.
#include "frmtiletest.h"

#include "fileio.h"
#include "mapfile.h"
#include "messages.h"

QString frmTileTest::ReadMapFile(const std::string& path)
{
    std::string bytes;
    if (const auto error = core::readWholeFile(path, bytes))
        return cannotOpenMessage(*error);
    MapFileRead read = parseMap(bytes);
    if (!read.map)
        return notAMapMessage(path, read.error);
    currentMap = std::move(read.map);
    return {};
}

QString frmTileTest::WriteMapFile(const std::string& path) const
{
    if (const auto error = core::writeFileAtomically(path, formatMap(*currentMap)))
        return cannotSaveMessage(*error);
    return {};
}

void frmTileTest::mnuOpen()
{
    if (!platform_.showOpen(MAPP))
        return;
    const std::string path = MAPP.fileName.toStdString();
    if (const QString problem = ReadMapFile(path); !problem.isEmpty()) {
        warn(problem);
        return;
    }
    mapFileName = path;
    hideAllCells();
    BuildView();
    RedrawMap();
}

void frmTileTest::mnuSave()
{
    if (mapFileName.empty()) {
        platform_.messageBox("Select a file before !", platform::MessageButtons::okWarning);
        return;
    }
    if (const QString problem = WriteMapFile(mapFileName); !problem.isEmpty())
        warn(problem);
}

bool frmTileTest::mnuSaveAs()
{
    if (!platform_.showSave(MAPP))
        return false;
    const std::string path = MAPP.fileName.toStdString();
    if (const QString problem = WriteMapFile(path); !problem.isEmpty()) {
        warn(problem);
        return false;
    }
    mapFileName = path;
    return true;
}
