#pragma once

#include "fileerror.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <string>

// The words of the questions and messages about the journals of unsaved edits, in a
// program's own language. `file` is the document's file, empty for a new document that
// has none.
class RecoveryTexts {
public:
    virtual ~RecoveryTexts() = default;

    // The edits that a program which ended did not save: recover, discard or later,
    // the choices in that order.
    virtual QString offer(const std::string& file, const QDateTime& lastEdit) const = 0;
    virtual QStringList offerChoices() const = 0;
    // Before the journal is deleted; answered yes or no.
    virtual QString confirmDiscard(const std::string& file) const = 0;
    // Recovered up to a damaged record: the first `recovered` edits of the journal, which
    // is kept at `keptAt` until the document is saved.
    virtual QString partlyRecovered(const std::string& file, int recovered, const std::string& keptAt) const = 0;

    // A journal not replayed, kept at `keptAt`: its file changed or is gone since, or
    // the journal cannot be read.
    virtual QString fileChanged(const std::string& file, const std::string& keptAt) const = 0;
    virtual QString fileMissing(const std::string& file, const std::string& keptAt) const = 0;
    virtual QString unreadable(const std::string& keptAt) const = 0;

    // Recovery is off: no journal can be made in `folder`, or one stopped being written.
    virtual QString recoveryOff(const std::string& folder, const core::FileError& error) const = 0;
    virtual QString journalStopped(const std::string& folder, const core::FileError& error) const = 0;
};
