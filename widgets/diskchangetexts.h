#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <string>

// The words of the questions and notices about a document's file changed on the disk by
// another program, in a program's own language.
class DiskChangeTexts {
public:
    virtual ~DiskChangeTexts() = default;

    // The file changed on the disk while the document has unsaved changes: read it
    // again, the changes set aside, or keep them; the choices in that order.
    virtual QString reloadQuestion(const std::string& file) const = 0;
    virtual QStringList reloadChoices() const = 0;
    // The status line once the file is read again; `keptAt` is the journal that keeps the
    // unsaved changes set aside, empty when there were none, or none could be kept.
    virtual QString reloaded(const std::string& file, const std::string& keptAt, bool hadChanges) const = 0;
    // Before a save writes over the file, which another program changed at `changed`
    // since the document read or saved it; answered yes or no.
    virtual QString writeOverQuestion(const std::string& file, const QDateTime& changed) const = 0;
    // The file just opened or saved has unsaved changes in another running program.
    virtual QString unsavedElsewhere(const std::string& file) const = 0;
};
