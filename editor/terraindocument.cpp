/*
 * Holds the terrain, the project's identity and the dialogue, and keeps the undo history and the
 * journal in step with them, so that a session can be rebuilt by recover(). Painted cells gather
 * in an open stroke, which apply(), undo(), redo(), read(), save() and recover() close first, so
 * it becomes a step of its own before anything else happens. Undo and redo run through the
 * history's commands, with redoEdit() and undoEdit() changing the terrain and sending the signals.
 * A successful read or save starts the journal again from the file.
 */
#include "terraindocument.h"

#include "terraineditcommand.h"
#include "terrainjournal.h"

#include <QSignalBlocker>

#include <memory>
#include <span>
#include <vector>

namespace {

const char* const firstDialogueFile = "miren.txt";

} // namespace

// The journal gets functions rather than data: called later, they give the terrain and the texts
// as they are at that moment.
TerrainDocument::TerrainDocument(QObject* parent)
    : QObject(parent)
    , dialogueFile_{firstDialogueFile, firstDialogueFile}
    , journal_(core::JournalBase::Kind::terrain, [this] { return core::formatTerrain(terrain_); })
{
    journal_.setStateRecords([this] { return core::stateRecordsOf(project_, dialogueFile_, dialogue_); });
}

void TerrainDocument::apply(core::TerrainEdit edit, const QString& text, std::optional<core::ProjectIdentity> project)
{
    endStroke();
    // An identity equal to the present one is dropped, so that an edit without effect makes
    // neither a journal record nor an undo step.
    if (project && *project == project_)
        project.reset();
    if (edit.changesNothing() && !project)
        return;
    // The step is encoded while `edit` and `project` are still whole: both are moved from further
    // down.
    journal_.edit(core::encodeTerrainStep(edit, project ? &*project : nullptr));
    edit.redo(terrain_);
    emit edited(edit);
    // After the swap `other` holds the former identity. The command keeps it, and each undo or
    // redo swaps it with the one in force.
    std::shared_ptr<core::ProjectIdentity> other;
    if (project) {
        other = std::make_shared<core::ProjectIdentity>(std::move(*project));
        swapProject(*other);
    }
    history_.pushDone(new TerrainEditCommand(*this, std::make_shared<const core::TerrainEdit>(std::move(edit)), std::move(other), text));
}

void TerrainDocument::swapProject(core::ProjectIdentity& other)
{
    // A swap undoes itself, so the same call serves both directions. The dialogue is not in the
    // identity and gets no signal here.
    std::swap(project_, other);
    for (const auto field : {core::TextField::character, core::TextField::script})
        emit textReplaced(field);
}

void TerrainDocument::nameProject(std::string name)
{
    project_.name = std::move(name);
    // A new name is no undo step, and it does not begin a journal by itself.
    journal_.noteIfWritten(core::fileRecord(project_.file, project_.name));
}

// Document is deduced as const or not, so this one switch serves both textOf() and the const
// text().
template <class Document>
auto& TerrainDocument::textIn(Document& document, core::TextField field)
{
    switch (field) {
    case core::TextField::character:
        return document.project_.character;
    case core::TextField::script:
        return document.project_.script;
    case core::TextField::dialogueFile:
        return document.dialogueFile_;
    case core::TextField::dialogue:
        break;
    }
    return document.dialogue_;
}

core::DocumentText& TerrainDocument::textOf(core::TextField field)
{
    return textIn(*this, field);
}

const core::DocumentText& TerrainDocument::text(core::TextField field) const
{
    return textIn(*this, field);
}

void TerrainDocument::typeText(core::TextField field, std::string text)
{
    core::DocumentText& kept = textOf(field);
    if (kept.text == text)
        return;
    kept.text = std::move(text);
    // The dialogue's file name is never unsaved: it begins no journal of its own.
    if (field == core::TextField::dialogueFile)
        journal_.noteIfWritten(core::typedTextRecord(field, kept.text));
    else
        journal_.note(core::typedTextRecord(field, kept.text));
}

void TerrainDocument::takeText(core::TextField field, std::string text)
{
    // The text becomes both the saved and the current one, so it no longer counts as unsaved.
    // Listeners are told only when the current text really changed.
    core::DocumentText& kept = textOf(field);
    kept.saved = text;
    const bool changed = kept.text != text;
    kept.text = std::move(text);
    journal_.noteIfWritten(core::savedTextRecord(field, kept.text));
    if (changed)
        emit textReplaced(field);
}

void TerrainDocument::journalUnsavedTexts()
{
    // An empty path means that no journal has been written yet; note() begins one, where
    // noteIfWritten() would not.
    const bool unsaved = projectTextsModified() || dialogue_.modified();
    if (unsaved && journal_.path().empty())
        journal_.note(core::fileRecord(project_.file, project_.name));
}

void TerrainDocument::paint(std::int64_t x, std::int64_t y, std::int16_t value)
{
    core::TerrainEdit cell;
    // A cell that already has this value leaves no trace, as when a drag passes over it twice.
    cell.setCell(terrain_, x, y, value);
    if (cell.changesNothing())
        return;
    // The journal has each cell as it is painted; the replay joins a stroke's cells
    // into one step, as the history has them.
    if (stroke_) {
        // A stroke of three cells makes one edit record and two merged into it, which a single
        // undo takes back.
        journal_.editMergedIntoLast(core::encodeTerrainEdit(cell));
        stroke_->absorb(cell);
    } else {
        journal_.edit(core::encodeTerrainEdit(cell));
        stroke_ = std::move(cell);
    }
    emit cellPainted(int(x), int(y));
}

void TerrainDocument::endStroke()
{
    if (!stroke_)
        return;
    // stroke_ is emptied before the push, so a call that comes back here meanwhile finds no stroke
    // to end twice.
    core::TerrainEdit stroke = std::move(*stroke_);
    stroke_.reset();
    if (!stroke.changesNothing())
        history_.pushDone(new TerrainEditCommand(*this, std::make_shared<const core::TerrainEdit>(std::move(stroke)), nullptr, "Peindre"));
}

void TerrainDocument::undo()
{
    endStroke();
    if (!history_.canUndo())
        return;
    history_.undo();
    // After the undo, index() is the place of the step just undone: with three steps done it falls
    // to 2, and command 2 is the third step.
    journal_.undo([this] { return encodedStep(history_.stack().index()); });
}

void TerrainDocument::redo()
{
    endStroke();
    if (!history_.canRedo())
        return;
    history_.redo();
    // After the redo, index() has moved past the step, which is therefore one below: from 2 it
    // goes to 3, and the step is command 2.
    journal_.redo([this] { return encodedStep(history_.stack().index() - 1); });
}

// The cast holds because the steps pushed here are all TerrainEditCommand. A step that also
// changes the project cannot be told by its cells alone, so nothing is returned for it.
std::optional<std::string> TerrainDocument::encodedStep(int index) const
{
    const auto* step = static_cast<const TerrainEditCommand*>(history_.stack().command(index));
    if (step->givesAnotherProject())
        return std::nullopt;
    return core::encodeTerrainEdit(step->edit());
}

// Takes back an edit already contained in the file and puts it below the history as an undone
// step. Callers must go from the newest edit to the oldest, as each one is undone on the terrain
// its successor left.
void TerrainDocument::undoBeforeStart(core::TerrainEdit edit)
{
    edit.undo(terrain_);
    const std::string encoded = core::encodeTerrainEdit(edit);
    journal_.undo([&] { return encoded; });
    history_.putUndoneBelow(new TerrainEditCommand(*this, std::make_shared<const core::TerrainEdit>(std::move(edit)), nullptr, "Modification récupérée"));
}

void TerrainDocument::redoEdit(const core::TerrainEdit& edit, core::ProjectIdentity* project)
{
    edit.redo(terrain_);
    if (project)
        swapProject(*project);
    // Sent last, so that listeners find both the terrain and the project already changed.
    emit edited(edit);
    emit undoneOrRedone();
}

void TerrainDocument::undoEdit(const core::TerrainEdit& edit, core::ProjectIdentity* project)
{
    edit.undo(terrain_);
    if (project)
        swapProject(*project);
    emit edited(edit);
    emit undoneOrRedone();
}

core::TerrainFileRead TerrainDocument::read(const std::string& path)
{
    endStroke();
    core::TerrainFileRead read = core::readTerrainFile(path, terrain_);
    // A refused file leaves the history, the journal and the watched file alone. After a load the
    // old steps must go, since they describe another terrain.
    if (read.loaded()) {
        recoveredEditsLeft();
        history_.clear();
        takeFile(path);
        emit replaced();
    }
    return read;
}

std::optional<core::FileError> TerrainDocument::save(const std::string& path)
{
    endStroke();
    auto error = core::writeTerrainFile(path, terrain_);
    if (!error) {
        // The history is kept and only its clean point moves, so edits made before the save can
        // still be undone. A failed save moves nothing.
        history_.setClean();
        takeFile(path);
        recoveredEditsSaved();
    }
    return error;
}

void TerrainDocument::takeFile(const std::string& path)
{
    project_.file = path;
    // Read once and given to both, so the journal and the watch start from the same state of the
    // file.
    const core::FileIdentity file = core::FileIdentity::of(path);
    journal_.beginFromFile(file);
    fileWatch_.watch(file);
}

RecoverableDocument::Recovered TerrainDocument::recover(const core::JournalContents& journal, const std::string& baseBytes)
{
    endStroke();
    // A journal of a project names it in its first records; an older one only has its
    // file, and the texts stay as they are.
    core::ProjectIdentity project = project_;
    // The name is cleared so that a journal that gives none does not end up under the name of the
    // project open now.
    project.file = journal.base.filePath;
    project.name.clear();
    core::DocumentText dialogueFile = dialogueFile_;
    core::DocumentText dialogue = dialogue_;
    // A text or the file belongs to the project of the last step done that gave one.
    const auto takeState = [&](const core::JournalRecord& record, std::span<core::TerrainStep> done) {
        // If the second of two steps done brought a new project, a text typed after it goes into
        // that step's identity, and undoing the step later takes the text away with it.
        core::ProjectIdentity* current = &project;
        for (core::TerrainStep& step : done)
            if (step.project)
                current = &*step.project;
        return core::takeStateRecord(record, *current, dialogueFile, dialogue);
    };
    // The replay works on a map of its own; the document's terrain is set below to where the
    // history starts and then brought forward by the steps.
    auto replayed = std::make_unique<core::TerrainMap>();
    core::parseTerrain(baseBytes, *replayed);
    std::vector<core::TerrainStep> steps;
    const core::JournalReplay replay = core::replayJournal<core::TerrainJournalEdits>(journal.records, *replayed, steps, takeState);
    {
        // The views draw the outcome once, not every step.
        const QSignalBlocker blocker(this);
        history_.clear();
        project_ = std::move(project);
        dialogueFile_ = std::move(dialogueFile);
        dialogue_ = std::move(dialogue);
        if (replay.startDropped) {
            // The file holds no state of the history: the history begins where the
            // replay's first step does, and so does the new journal.
            for (std::size_t n = replay.done; n-- > 0;)
                steps[n].edit.undo(*replayed);
            // Undone from the newest step to the first, the map is back where the first step
            // begins, so no step has to go below the history.
            terrain_ = std::move(*replayed);
            journal_.beginFromModel();
            rebuildHistory(steps, 0, replay.done);
        } else {
            // The file's bytes already contain the steps made before the journal began;
            // rebuildHistory() takes those back first.
            core::parseTerrain(baseBytes, terrain_);
            journal_.begin(journal.base);
            rebuildHistory(steps, replay.beforeStart, replay.done);
        }
        journalUnsavedTexts();
    }
    if (journal.base.filePath.empty())
        fileWatch_.stop();
    else
        fileWatch_.watch(core::FileIdentity(journal.base));
    // The caller learns from this whether the new journal has reached the disk.
    const bool durable = journal_.waitUntilDurable();
    emit replaced();
    for (std::size_t field = 0; field < core::textFieldCount; ++field)
        emit textReplaced(core::TextField(field));
    return {replay.replayed, durable};
}

// Empties `steps` as it goes. With four steps, two of them before the start and three done, it
// undoes steps 1 and 0, redoes both, applies steps 2 and 3, then undoes step 3.
void TerrainDocument::rebuildHistory(std::vector<core::TerrainStep>& steps, std::size_t beforeStart, std::size_t done)
{
    // The steps made before the journal began are done in the file: undone first, they
    // go below, and the history is then built up step by step as the session had it.
    for (std::size_t n = beforeStart; n-- > 0;)
        undoBeforeStart(std::move(steps[n].edit));
    for (std::size_t n = 0; n < steps.size(); ++n) {
        if (n < beforeStart) {
            redo();
            continue;
        }
        const QString text = !steps[n].project ? "Modification récupérée" : steps[n].project->name.empty() ? "Nouveau" : "Nouveau Projet";
        apply(std::move(steps[n].edit), text, std::move(steps[n].project));
    }
    // The steps that the session had undone are applied first and undone again, so that they can
    // still be redone.
    for (std::size_t undone = done; undone < steps.size(); ++undone)
        undo();
}
