/*
 * Moves maps between files and the document, and keeps the recovery journal's owner informed of
 * each successful read and save. The reading and writing routines return a message instead of
 * showing it, so the caller decides whether to warn. Saving and opening both go through one
 * private routine each, whichever command started them.
 */
#include "mapfilecommands.h"

#include "diskchanges.h"
#include "fileio.h"
#include "mapdocument.h"
#include "mapfile.h"
#include "maprecovery.h"
#include "mapview.h"
#include "messages.h"

MapFileCommands::MapFileCommands(MapDocument& document, platform::Platform& platform, MapView& view, MapRecovery& recovery,
    DiskChanges& diskChanges)
    : document_(document)
    , platform_(platform)
    , view_(view)
    , recovery_(recovery)
    , diskChanges_(diskChanges)
{
}

void MapFileCommands::warn(const QString& message)
{
    platform_.messageBox(message, platform::MessageButtons::okWarning);
}

QString MapFileCommands::ReadMapFile(const std::string& path)
{
    std::string bytes;
    if (const auto error = core::readWholeFile(path, bytes))
        return cannotOpenMessage(*error);
    MapFileRead read = parseMap(bytes);
    // Returning here leaves the current map and its history in place, since the document is reset
    // only with a parsed map.
    if (!read.map)
        return notAMapMessage(path, read.error);
    document_.reset(std::move(read.map), path);
    recovery_.mapReplaced();
    return {};
}

QString MapFileCommands::WriteMapFile(const std::string& path) const
{
    if (const auto error = core::writeFileAtomically(path, formatMap(*document_.map())))
        return cannotSaveMessage(*error);
    return {};
}

QString MapFileCommands::reloadKeepingView()
{
    // The path is copied because ReadMapFile takes it by reference and resets the document, which
    // holds the name, while using it.
    const QString problem = ReadMapFile(std::string(document_.fileName()));
    if (problem.isEmpty()) {
        view_.hideAllCells();
        view_.BuildView();
        view_.RedrawMap();
    }
    return problem;
}

void MapFileCommands::open()
{
    // The question about unsaved changes comes first, so refusing it shows no file dialog.
    if (mayDiscardChanges() && platform_.showOpen(MAPP))
        openMap();
}

void MapFileCommands::openFile(const std::string& path)
{
    MAPP.choose(QString::fromStdString(path));
    openMap();
}

void MapFileCommands::openMap()
{
    if (const QString problem = ReadMapFile(MAPP.fileName.toStdString()); !problem.isEmpty()) {
        warn(problem);
        return;
    }
    view_.showWholeMap();
    // An earlier run may have left unsaved edits of this file.
    recovery_.offerForFile(MAPP.fileName.toStdString());
}

bool MapFileCommands::save()
{
    const std::string path = document_.fileName();
    if (path.empty())
        return saveAs();
    return saveMap(path);
}

bool MapFileCommands::saveAs()
{
    if (!platform_.showSave(MAPP))
        return false;
    return saveMap(MAPP.fileName.toStdString());
}

bool MapFileCommands::saveMap(const std::string& path)
{
    // A refusal here returns before anything is written and shows no further warning.
    if (!diskChanges_.mayWriteOver(path))
        return false;
    if (const QString problem = WriteMapFile(path); !problem.isEmpty()) {
        warn(problem);
        return false;
    }
    // Only a completed write gets this far, so after a failure the document still counts as
    // modified and keeps its former file name.
    document_.markSaved(path);
    recovery_.mapSaved();
    return true;
}

bool MapFileCommands::mayDiscardChanges()
{
    if (!document_.isModified())
        return true;
    switch (platform_.messageBox(unsavedChangesMessage(document_.fileName()), platform::MessageButtons::yesNoCancel)) {
    case platform::MessageAnswer::yes:
        // Yes lets the caller go on only if the save succeeds; a cancelled file dialog or a failed
        // write counts as a refusal, and the changes stay.
        return save();
    case platform::MessageAnswer::no:
        return true;
    default:
        return false;
    }
}
