// The map file commands of the main window: Open, Save and Save as ..., the two
// routines they share, and the question before unsaved changes are thrown away.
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
    document_.reset(std::move(read.map), path);
    recoveredEditsLeft();
    return {};
}

QString frmTileTest::WriteMapFile(const std::string& path) const
{
    if (const auto error = core::writeFileAtomically(path, formatMap(*currentMap())))
        return cannotSaveMessage(*error);
    return {};
}

void frmTileTest::mnuOpen()
{
    if (mayDiscardChanges() && platform_.showOpen(MAPP))
        openMap();
}

void frmTileTest::openFile(const std::string& path)
{
    MAPP.choose(QString::fromStdString(path));
    openMap();
}

void frmTileTest::openMap()
{
    if (const QString problem = ReadMapFile(MAPP.fileName.toStdString()); !problem.isEmpty()) {
        warn(problem);
        return;
    }
    hideAllCells();
    BuildView();
    RedrawMap();
    // An earlier run may have left unsaved edits of this file.
    recovery_.offerForFile(*this, MAPP.fileName.toStdString());
}

bool frmTileTest::mnuSave()
{
    const std::string path = mapFileName();
    if (path.empty())
        return mnuSaveAs();
    return saveMap(path);
}

bool frmTileTest::mnuSaveAs()
{
    if (!platform_.showSave(MAPP))
        return false;
    return saveMap(MAPP.fileName.toStdString());
}

bool frmTileTest::saveMap(const std::string& path)
{
    if (!diskChanges_->mayWriteOver(path))
        return false;
    if (const QString problem = WriteMapFile(path); !problem.isEmpty()) {
        warn(problem);
        return false;
    }
    document_.markSaved(path);
    recoveredEditsSaved();
    return true;
}

bool frmTileTest::mayDiscardChanges()
{
    if (!document_.isModified())
        return true;
    switch (platform_.messageBox(unsavedChangesMessage(mapFileName()), platform::MessageButtons::yesNoCancel)) {
    case platform::MessageAnswer::yes:
        return mnuSave();
    case platform::MessageAnswer::no:
        return true;
    default:
        return false;
    }
}
