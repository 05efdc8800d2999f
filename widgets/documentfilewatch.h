#pragma once

#include "fileidentity.h"

#include <QFileSystemWatcher>
#include <QObject>

// Watches the file a document read or last saved, and tells when another program changed
// it on the disk. The file's folder is watched too, so that a file replaced by a rename
// (as an atomic save or a checkout replaces it) is seen, and the watch moves to the new
// file. Each change is told once; the document's own saves, which give it the file's new
// identity first, are none. The system tells of changes: nothing runs while none comes.
class DocumentFileWatch : public QObject {
    Q_OBJECT

public:
    explicit DocumentFileWatch(QObject* parent = nullptr);

    // The document read or wrote the file, or took it back from a journal: it is the
    // one watched now.
    void watch(const core::FileIdentity& file);
    // The document has no file.
    void stop();

    // The file as the document read or last saved it; no path when there is none.
    const core::FileIdentity& file() const { return file_; }

signals:
    // The file on the disk is no longer the one the document has.
    void changedOnDisk();
    // The document took a file other than the one it had: read or saved elsewhere.
    void fileTaken(const QString& path);

private:
    // The system told of a change of the file or its folder.
    void look();
    void arm();

    QFileSystemWatcher watcher_;
    core::FileIdentity file_;
    // The file as it was last told changed, so that it is told once.
    core::FileIdentity told_;
};
