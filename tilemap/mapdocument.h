#pragma once

#include "documentfilewatch.h"
#include "documentjournal.h"
#include "map.h"
#include "mapedit.h"
#include "undohistory.h"

#include <QObject>

#include <memory>
#include <optional>
#include <string>

// The map being edited: the MAP, the file it belongs to, and the undo history of its
// edits. The windows change the map only through edits given here, so that each can
// be undone; whether the map has unsaved changes is the history's clean state. Its
// journal keeps every edit, undo and redo until a save, so that a crash loses none.
class MapDocument : public QObject {
    Q_OBJECT

public:
    // An edit of the map's codes; the views draw each code's picture themselves.
    struct Change {
        MapEdit edit;
        // For a change that gives the map another file (New): the file the map does not
        // have now, the new one while the change is undone, the old one while it is done.
        mutable std::optional<std::string> otherFile = std::nullopt;
    };

    // The edits of one stroke take part in no other stroke.
    static constexpr int noStroke = -1;

    explicit MapDocument(QObject* parent = nullptr);

    const std::shared_ptr<MAP>& map() const { return map_; }
    // Empty for a map that has no file yet.
    const std::string& fileName() const { return fileName_; }
    bool isModified() const { return !history_.isClean(); }
    UndoHistory& history() { return history_; }

    // Another map, read from `fileName` or new with no file: a fresh history.
    void reset(std::shared_ptr<MAP> map, std::string fileName);
    // The map was written to `fileName`: its present state is the saved one.
    void markSaved(std::string fileName);
    // As reset, for a map recovered from a journal begun on `base`.
    void resetRecovered(std::shared_ptr<MAP> map, const core::JournalBase& base);

    // Does the change and puts it on the history as a step. The changes of one stroke,
    // given one after the other with its number, make one step; whether this one
    // joined the stroke's step.
    bool edit(Change change, int stroke = noStroke);
    void undo();
    void redo();
    // A step made before the journal began and undone since, as a journal replayed
    // gives it: its change, done on the map, is undone, and it goes below every step,
    // which must all be undone, to be redone first.
    void undoBeforeStart(Change change);

    core::DocumentJournal& journal() { return journal_; }
    // The map file as the document last read or saved it, watched for changes that other
    // programs make.
    DocumentFileWatch& fileWatch() { return fileWatch_; }
    // The unsaved changes are dropped: the journal goes.
    void dropJournal() { journal_.end(); }

    // Gives the map and its file the state after the change, or before it, and tells
    // the views.
    void apply(const Change& change);
    void revert(const Change& change);

signals:
    // The codes of these cells changed.
    void cellsChanged(const CellSet& cells);
    // The map took another size: every cell may have changed.
    void sizeChanged();
    // The map belongs to another file, or to none.
    void fileChanged();

private:
    // The journal begins from the file just read or saved, or from a map of no file, and
    // the file is the one watched.
    void beginJournal();
    void swapFile(const Change& change);
    void tellChanged(const MapEdit& edit, const CellSet& cells);
    // The step at `index` of the history as a journal's edit.
    std::optional<std::string> encodedStep(int index) const;

    std::shared_ptr<MAP> map_;
    std::string fileName_;
    UndoHistory history_;
    core::DocumentJournal journal_;
    DocumentFileWatch fileWatch_;
};
