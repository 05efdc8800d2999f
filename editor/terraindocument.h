#pragma once

#include "documentfilewatch.h"
#include "documentjournal.h"
#include "journalrecovery.h"
#include "projectstate.h"
#include "terrainedit.h"
#include "terraineditcommand.h"
#include "terrainfile.h"
#include "terrainjournal.h"
#include "terrainmap.h"
#include "undohistory.h"

#include <QObject>
#include <QString>

#include <optional>
#include <string>
#include <vector>

// The terrain the editor works on, and the project around it: the model, the file it
// was read from or saved to, the project's name and texts, the dialogue beside them,
// and the undo history. Every change of cells or size, and of the project a terrain
// belongs to, goes through it as an edit; reading a file starts a fresh history and
// saving marks it clean. The texts are edited outside the history and are unsaved
// while they differ from what their files hold. Its journal keeps every edit, undo,
// redo and text until a save, so that a crash loses none.
class TerrainDocument : public QObject, public RecoverableDocument, private TerrainEditTarget {
    Q_OBJECT

public:
    explicit TerrainDocument(QObject* parent = nullptr);

    const core::TerrainMap& terrain() const { return terrain_; }
    // The model itself, for a start state set without a step (tests and benchmarks);
    // the windows change it through the edits below.
    core::TerrainMap& model() { return terrain_; }

    // Does `edit`, as one step named `text`, giving the document `project` too when
    // there is one; a step that changes nothing is none.
    void apply(core::TerrainEdit edit, const QString& text, std::optional<core::ProjectIdentity> project = std::nullopt);

    // A stroke: every cell painted until it ends is one step. Cells beyond the grid and
    // cells that already hold the value are left alone.
    void paint(std::int64_t x, std::int64_t y, std::int16_t value);
    void endStroke();

    void undo();
    void redo();
    UndoHistory& history() { return history_; }
    bool isModified() const { return !history_.isClean(); }
    bool projectTextsModified() const { return project_.character.modified() || project_.script.modified(); }

    // Reads a terrain file; on success the terrain is the file's, with a fresh history.
    core::TerrainFileRead read(const std::string& path);
    // Writes the terrain; on success the file is the document's and it is clean.
    std::optional<core::FileError> save(const std::string& path);
    // The file last read or saved, empty for a terrain that has none.
    const std::string& file() const { return project_.file; }
    // The project the terrain belongs to; empty for none.
    const std::string& projectName() const { return project_.name; }
    const core::ProjectIdentity& project() const { return project_; }
    // The terrain just read is the project of that name, with no step.
    void nameProject(std::string name);

    const core::DocumentText& text(core::TextField field) const;
    // The user typed the text.
    void typeText(core::TextField field, std::string text);
    // The text is the one its file holds: just read, or written.
    void takeText(core::TextField field, std::string text);
    // Begins a journal when texts are unsaved and none is written: after a read or a
    // save began the journal afresh.
    void journalUnsavedTexts();

    core::DocumentJournal& journal() override { return journal_; }
    // The terrain file as the document last read or saved it, watched for changes that
    // other programs make.
    DocumentFileWatch& fileWatch() { return fileWatch_; }
    // The terrain as it is now, with no file, is where the journal's edits begin.
    void startUntitled() { journal_.beginFromModel(); }
    // The unsaved changes are dropped: the journal goes.
    void dropJournal() { journal_.end(); }

    core::JournalBase::Kind journalKind() const override { return core::JournalBase::Kind::terrain; }
    Recovered recover(const core::JournalContents& journal, const std::string& baseBytes) override;

signals:
    // An undo or a redo changed the terrain: the views draw it again.
    void undoneOrRedone();
    // The cells or the size that an edit changed, after it was done, undone or redone.
    void edited(const core::TerrainEdit& edit);
    // A stroke painted cell (x, y) with a new number.
    void cellPainted(int x, int y);
    // A file read replaced the whole terrain.
    void replaced();
    // A text changed other than by typing: read, or given back by an undo or a recovery.
    void textReplaced(core::TextField field);

private:
    // The step at `index` of the history as a journal's edit; nothing for a step that
    // gives another project, which is no edit of its own.
    std::optional<std::string> encodedStep(int index) const;
    // A step made before the journal began, as a replay gives it: undone on the terrain
    // and put below every step, which are all undone, to be redone first.
    void undoBeforeStart(core::TerrainEdit edit);
    // Gives the document the history of a replay: its steps, the first `beforeStart`
    // of them made before its journal began, and `done` of them done.
    void rebuildHistory(std::vector<core::TerrainStep>& steps, std::size_t beforeStart, std::size_t done);
    void redoEdit(const core::TerrainEdit& edit, core::ProjectIdentity* project) override;
    void undoEdit(const core::TerrainEdit& edit, core::ProjectIdentity* project) override;
    // Gives the document the project that `other` holds, and `other` the one it had.
    void swapProject(core::ProjectIdentity& other);
    core::DocumentText& textOf(core::TextField field);
    template <class Document>
    static auto& textIn(Document& document, core::TextField field);
    // The file at `path` is the terrain's now, just read or written.
    void takeFile(const std::string& path);

    core::TerrainMap terrain_;
    UndoHistory history_;
    std::optional<core::TerrainEdit> stroke_;
    core::ProjectIdentity project_;
    core::DocumentText dialogueFile_;
    core::DocumentText dialogue_;
    core::DocumentJournal journal_;
    DocumentFileWatch fileWatch_;
};
