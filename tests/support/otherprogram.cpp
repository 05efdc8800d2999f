/*
 * Acts as a second program on files a window has open, either replacing a file by rename or
 * holding a journal of unsaved edits in a forked child. A pipe makes the constructor wait until
 * the child has written its journal, and the destructor kills and reaps the child. The event loop
 * helper then gives the window time to react.
 */
#include "otherprogram.h"

#include "journal.h"
#include "journalfolder.h"
#include "tempfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

void replaceByRename(const std::string& path, const std::string& bytes)
{
    const std::string beside = path + ".new";
    writeBytes(beside, bytes);
    std::rename(beside.c_str(), path.c_str());
}

OtherProgramEdits::OtherProgramEdits(const std::string& stateFolder, const std::string& file)
{
    int ready[2];
    if (::pipe(ready) != 0)
        return;
    child_ = ::fork();
    if (child_ == 0) {
        core::JournalBase base;
        base.filePath = file;
        writeBytes(core::newJournalPath(stateFolder, "terrain"),
            core::encodeJournalHead(base) + core::encodeJournalRecord({core::JournalStep::edit, "x"}));
        const char done = 1;
        (void)!::write(ready[1], &done, 1);
        // A handled signal makes pause return, hence the loop; the destructor's SIGKILL ends it.
        for (;;)
            ::pause();
    }
    char done = 0;
    (void)!::read(ready[0], &done, 1);
    ::close(ready[0]);
    ::close(ready[1]);
}

OtherProgramEdits::~OtherProgramEdits()
{
    // After a failed pipe or fork there is no child, and kill with -1 would reach unrelated
    // processes.
    if (child_ <= 0)
        return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
}

bool processEventsUntil(const std::function<bool()>& done, int milliseconds)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > milliseconds)
            return false;
        // Each turn is limited to 20 ms, so the condition and the time are checked often.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
