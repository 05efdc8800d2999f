#pragma once

#include "documentjournal.h"
#include "journalrecovery.h"
#include "terrainedit.h"
#include "terrainfile.h"
#include "terrainmap.h"
#include "undohistory.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>

// The terrain the editor works on: the model, the file it was read from or saved to,
// and its undo history, whose clean state is the one source of unsaved changes. Every
// change of cells or size goes through it as an edit; reading a file starts a fresh
// history and saving marks it clean. Its journal keeps every edit, undo and redo until
// a save, so that a crash loses none.
class TerrainDocument : public QObject, public RecoverableDocument {
    Q_OBJECT

public:
    explicit TerrainDocument(QObject* parent = nullptr);

    const core::TerrainMap& terrain() const { return terrain_; }
    // The model itself, for a start state set without a step (tests and benchmarks);
    // the windows change it through the edits below.
    core::TerrainMap& model() { return terrain_; }

    // Does `edit`, as one step named `text`; an edit that changes nothing makes none.
    void apply(core::TerrainEdit edit, const QString& text);

    // A stroke: every cell painted until it ends is one step. Cells beyond the grid and
    // cells that already hold the value are left alone.
    void paint(std::int64_t x, std::int64_t y, std::int16_t value);
    void endStroke();

    void undo();
    void redo();
    UndoHistory& history() { return history_; }
    bool isModified() const { return !history_.isClean(); }

    // Reads a terrain file; on success the terrain is the file's, with a fresh history.
    core::TerrainFileRead read(const std::string& path);
    // Writes the terrain; on success the file is the document's and it is clean.
    std::optional<core::FileError> save(const std::string& path);
    // The file last read or saved, empty for a terrain that has none.
    const std::string& file() const { return file_; }

    core::DocumentJournal& journal() { return journal_; }
    // The terrain as it is now, with no file, is where the journal's edits begin.
    void startUntitled() { journal_.beginFromModel(); }
    // The unsaved changes are dropped: the journal goes.
    void dropJournal() { journal_.end(); }

    core::JournalBase::Kind journalKind() const override { return core::JournalBase::Kind::terrain; }
    std::size_t recover(const core::JournalContents& journal, const std::string& baseBytes) override;

signals:
    // An undo or a redo changed the terrain: the views draw it again.
    void undoneOrRedone();
    // The cells or the size that an edit changed, after it was done, undone or redone.
    void edited(const core::TerrainEdit& edit);
    // A stroke painted cell (x, y) with a new number.
    void cellPainted(int x, int y);
    // A file read replaced the whole terrain.
    void replaced();

private:
    friend class TerrainEditCommand;
    // Replays one record of a journal; false when it does not fit.
    bool replay(const core::JournalRecord& record);
    bool replayUndoBeforeStart(const core::JournalRecord& record);
    // The encoded edit of the history's step at `index`.
    std::string encodedStep(int index) const;
    void redoEdit(const core::TerrainEdit& edit);
    void undoEdit(const core::TerrainEdit& edit);

    core::TerrainMap terrain_;
    UndoHistory history_;
    std::optional<core::TerrainEdit> stroke_;
    std::string file_;
    core::DocumentJournal journal_;
};
