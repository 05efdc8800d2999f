#pragma once

#include "platform.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class DiskChangeTexts;
class DocumentFileWatch;
class QMainWindow;

// What a window does when its document's file changes on the disk: without unsaved
// changes it reads the file again at once and says so in its status line; with them it
// asks whether to read it again, the changes then set aside in their journal, or to
// keep them. Before a save writes over the file, it asks when the file changed since
// the document read or saved it. When the document takes a file that another running
// program holds with unsaved changes, it tells the user.
class DiskChanges : public QObject {
    Q_OBJECT

public:
    // What it asks of the window's document.
    struct Document {
        // The document's file now; another than the one watched after New.
        std::function<std::string()> file;
        // Whether the document holds changes that reading the file again would lose.
        std::function<bool()> unsaved;
        // Moves the journal of the unsaved changes to the set-aside folder; where.
        std::function<std::string()> setChangesAside;
        // Reads the document's file again, the view kept where it is; why not, empty
        // when it was read.
        std::function<QString()> reload;
        // Shows a text in the window's status line.
        std::function<void(const QString&)> showStatus;
    };

    // The window owns it.
    DiskChanges(platform::Platform& platform, const DiskChangeTexts& texts, const DocumentFileWatch& watch, Document document,
        QMainWindow& window);

    // Before a save writes the file at `path`: whether it may.
    bool mayWriteOver(const std::string& path);

private:
    void fileChanged();
    void fileTaken(const std::string& path);

    platform::Platform& platform_;
    const DiskChangeTexts& texts_;
    const DocumentFileWatch& watch_;
    Document document_;
    // A question is on the screen: the changes told meanwhile wait for its answer.
    bool asking_ = false;
};
