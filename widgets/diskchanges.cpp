/*
 * Connects a file watch's signals to questions, reloads and notices for one document. The document
 * is reached only through its callbacks, and a save is meant to ask mayWriteOver first.
 */
#include "diskchanges.h"

#include "diskchangetexts.h"
#include "documentfilewatch.h"
#include "unsavedelsewhere.h"

#include <QFileInfo>
#include <QMainWindow>
#include <QTimer>

// The window is the QObject parent and deletes this object; platform, texts and watch are kept by
// reference and must outlive it.
DiskChanges::DiskChanges(platform::Platform& platform, const DiskChangeTexts& texts, const DocumentFileWatch& watch,
    Document document, QMainWindow& window)
    : QObject(&window)
    , platform_(platform)
    , texts_(texts)
    , watch_(watch)
    , document_(std::move(document))
{
    connect(&watch, &DocumentFileWatch::changedOnDisk, this, &DiskChanges::fileChanged);
    // Told once the command that took the file has shown it.
    connect(&watch, &DocumentFileWatch::fileTaken, this, [this](const QString& path) {
        // The path is copied because the timer fires later, from the event loop; with this object
        // as context, the call is dropped if it is destroyed first.
        QTimer::singleShot(0, this, [this, path] { fileTaken(path.toStdString()); });
    });
}

bool DiskChanges::mayWriteOver(const std::string& path)
{
    const core::FileIdentity& file = watch_.file();
    // Only a save onto the watched file itself can raise the question; a document without a file,
    // or a save to another path, passes at once.
    if (file.path().empty() || core::identityPath(path) != file.path() || file.matchNow() != core::BaseMatch::changed)
        return true;
    const QDateTime changed = QFileInfo(QString::fromStdString(path)).lastModified();
    return platform_.messageBox(texts_.writeOverQuestion(path, changed), platform::MessageButtons::yesNo)
        == platform::MessageAnswer::yes;
}

void DiskChanges::fileChanged()
{
    const std::string file = watch_.file().path();
    if (asking_ || core::identityPath(document_.file()) != file)
        return;
    const bool unsaved = document_.unsaved();
    if (unsaved) {
        asking_ = true;
        const int answer = platform_.choice(texts_.reloadQuestion(file), texts_.reloadChoices());
        asking_ = false;
        // Choice 0 is to reload; any other answer keeps the changes.
        if (answer != 0)
            return;
    }
    // Set aside before the reload, which would lose them.
    const std::string keptAt = unsaved ? document_.setChangesAside() : std::string();
    if (const QString problem = document_.reload(); !problem.isEmpty()) {
        platform_.messageBox(problem, platform::MessageButtons::okWarning);
        return;
    }
    document_.showStatus(texts_.reloaded(file, keptAt, unsaved));
}

void DiskChanges::fileTaken(const std::string& path)
{
    if (core::unsavedElsewhere(platform_.stateFolder(), path))
        platform_.messageBox(texts_.unsavedElsewhere(path), platform::MessageButtons::okInformation);
}
