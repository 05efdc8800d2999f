#include "terraindocument.h"

#include "terraineditcommand.h"
#include "terrainjournal.h"

#include <QSignalBlocker>

#include <memory>

namespace {

const char* const firstDialogueFile = "miren.txt";

} // namespace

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
    if (project && *project == project_)
        project.reset();
    if (edit.changesNothing() && !project)
        return;
    journal_.edit(core::encodeTerrainStep(edit, project ? &*project : nullptr));
    edit.redo(terrain_);
    emit edited(edit);
    std::shared_ptr<core::ProjectIdentity> other;
    if (project) {
        other = std::make_shared<core::ProjectIdentity>(std::move(*project));
        swapProject(*other);
    }
    history_.pushDone(new TerrainEditCommand(*this, std::make_shared<const core::TerrainEdit>(std::move(edit)), std::move(other), text));
}

void TerrainDocument::swapProject(core::ProjectIdentity& other)
{
    std::swap(project_, other);
    for (const auto field : {core::TextField::character, core::TextField::script})
        emit textReplaced(field);
}

void TerrainDocument::nameProject(std::string name)
{
    project_.name = std::move(name);
    journal_.noteIfWritten(core::fileRecord(project_.file, project_.name));
}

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
    const bool unsaved = projectTextsModified() || dialogue_.modified();
    if (unsaved && journal_.path().empty())
        journal_.note(core::fileRecord(project_.file, project_.name));
}

void TerrainDocument::paint(std::int64_t x, std::int64_t y, std::int16_t value)
{
    core::TerrainEdit cell;
    cell.setCell(terrain_, x, y, value);
    if (cell.changesNothing())
        return;
    // The journal has each cell as it is painted; the replay joins a stroke's cells
    // into one step, as the history has them.
    if (stroke_) {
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
    journal_.undo();
}

void TerrainDocument::redo()
{
    endStroke();
    if (!history_.canRedo())
        return;
    history_.redo();
    journal_.redo();
}

void TerrainDocument::redoEdit(const core::TerrainEdit& edit, core::ProjectIdentity* project)
{
    edit.redo(terrain_);
    if (project)
        swapProject(*project);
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
    if (read.loaded()) {
        history_.clear();
        project_.file = path;
        journal_.beginFromFile(path);
        emit replaced();
    }
    return read;
}

std::optional<core::FileError> TerrainDocument::save(const std::string& path)
{
    endStroke();
    auto error = core::writeTerrainFile(path, terrain_);
    if (!error) {
        history_.setClean();
        project_.file = path;
        journal_.beginFromFile(path);
    }
    return error;
}

std::size_t TerrainDocument::recover(const core::JournalContents& journal, const std::string& baseBytes)
{
    endStroke();
    std::size_t replayed = 0;
    {
        // The views draw the outcome once, not every record.
        const QSignalBlocker blocker(this);
        core::parseTerrain(baseBytes, terrain_);
        history_.clear();
        // A journal of a project names it in its first records; an older one only has
        // its file.
        project_.file = journal.base.filePath;
        project_.name.clear();
        journal_.begin(journal.base);
        while (replayed < journal.records.size() && replay(journal.records[replayed]))
            ++replayed;
        endStroke();
    }
    journal_.waitUntilDurable();
    emit replaced();
    for (std::size_t field = 0; field < core::textFieldCount; ++field)
        emit textReplaced(core::TextField(field));
    return replayed;
}

bool TerrainDocument::replay(const core::JournalRecord& record)
{
    switch (record.step) {
    case core::JournalStep::undo:
        if (!history_.canUndo() && !stroke_)
            return false;
        undo();
        return true;
    case core::JournalStep::redo:
        if (!history_.canRedo() || stroke_)
            return false;
        redo();
        return true;
    case core::JournalStep::text:
    case core::JournalStep::savedText:
    case core::JournalStep::file:
        return replayText(record);
    case core::JournalStep::edit:
    case core::JournalStep::editMergedIntoLast:
        break;
    }
    std::optional<core::TerrainStep> step = core::decodeTerrainStep(record.edit);
    if (!step)
        return false;
    if (step->project) {
        if (record.step == core::JournalStep::editMergedIntoLast)
            return false;
        const QString text = step->project->name.empty() ? "Nouveau" : "Nouveau Projet";
        apply(std::move(step->edit), text, std::move(step->project));
        return true;
    }
    core::TerrainEdit& edit = step->edit;
    // Every step replayed stays open until the next record, which may join it.
    if (record.step == core::JournalStep::editMergedIntoLast) {
        if (!stroke_ || !stroke_->absorb(edit))
            return false;
        journal_.editMergedIntoLast(record.edit);
    } else {
        endStroke();
        journal_.edit(record.edit);
        stroke_ = edit;
    }
    edit.redo(terrain_);
    return true;
}

bool TerrainDocument::replayText(const core::JournalRecord& record)
{
    if (record.step == core::JournalStep::file) {
        std::optional<core::FileRecord> file = core::decodeFileRecord(record.edit);
        if (!file)
            return false;
        project_.file = std::move(file->file);
        project_.name = std::move(file->name);
        journal_.note(record);
        return true;
    }
    std::optional<core::TextRecord> text = core::decodeTextRecord(record.edit);
    if (!text)
        return false;
    core::DocumentText& kept = textOf(text->field);
    if (record.step == core::JournalStep::savedText)
        kept.saved = text->text;
    kept.text = std::move(text->text);
    journal_.note(record);
    return true;
}
