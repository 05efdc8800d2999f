#include "documentfilewatch.h"

#include <QFileInfo>

DocumentFileWatch::DocumentFileWatch(QObject* parent)
    : QObject(parent)
{
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &DocumentFileWatch::look);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &DocumentFileWatch::look);
}

void DocumentFileWatch::watch(const core::FileIdentity& file)
{
    const bool another = file.path() != file_.path();
    file_ = file;
    told_ = core::FileIdentity();
    arm();
    if (another)
        emit fileTaken(QString::fromStdString(file_.path()));
}

void DocumentFileWatch::stop()
{
    file_ = core::FileIdentity();
    told_ = core::FileIdentity();
    arm();
}

void DocumentFileWatch::arm()
{
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty())
        watcher_.removePaths(watcher_.directories());
    if (file_.path().empty())
        return;
    const QString path = QString::fromStdString(file_.path());
    // The folder tells of a file replaced by a rename, the file of bytes written into it.
    watcher_.addPath(QFileInfo(path).absolutePath());
    if (QFileInfo::exists(path))
        watcher_.addPath(path);
}

void DocumentFileWatch::look()
{
    if (file_.path().empty())
        return;
    // Every file that comes or goes in the folder is a change of it: most are of other
    // files, and the file's size and time tell so without reading it.
    if (file_.sizeAndTimeHoldNow())
        return;
    const QString path = QString::fromStdString(file_.path());
    // The file may be another inode now, put in place by a rename: the watch moves to it.
    if (watcher_.files().contains(path))
        watcher_.removePath(path);
    watcher_.addPath(path);
    const core::FileIdentity now = core::FileIdentity::of(file_.path());
    // Bytes written again as they were (a touch) change nothing the document holds.
    if (now.sameBytesAs(file_)) {
        file_ = now;
        return;
    }
    if (now.sameAs(told_))
        return;
    told_ = now;
    emit changedOnDisk();
}
