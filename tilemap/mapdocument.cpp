/*
 * Keeps a map, its undo history, its journal and the watch on its file in step with one another.
 * An edit becomes a history step that applies or reverts a shared Change; the journal is told
 * after the history has moved. Loading, recovering and saving begin the journal and the watch
 * anew. Signals then tell listeners whether cells, the size or the file changed.
 */
#include "mapdocument.h"

#include "mapfile.h"
#include "mapjournal.h"
#include "undostep.h"

namespace {

constexpr int strokeStepId = 1;

// A map edit as a step of the document's history. The steps of one stroke merge into
// the first, so that a stroke is undone whole.
class MapEditStep : public UndoStep {
public:
    MapEditStep(MapDocument& document, std::shared_ptr<MapDocument::Change> change, int stroke)
        : document_(document)
        , change_(std::move(change))
        , stroke_(stroke)
    {
    }

    const MapDocument::Change& change() const { return *change_; }
    // Qt tries to merge only steps of equal id and never those of id -1, so edits outside a stroke
    // stay separate.
    int id() const override { return stroke_ == MapDocument::noStroke ? -1 : strokeStepId; }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* later = static_cast<const MapEditStep*>(other);
        // The stroke is compared first because a successful absorb alters this step: strokes 3 and
        // 4 share an id yet must remain two steps.
        return later->stroke_ == stroke_ && change_->edit.absorb(later->change_->edit);
    }

    std::size_t keptBytes() const override { return change_->edit.bytes(); }
    UndoStep* twin() const override { return new MapEditStep(document_, change_, stroke_); }

protected:
    void redoStep() override { document_.apply(*change_); }
    void undoStep() override { document_.revert(*change_); }

private:
    MapDocument& document_;
    std::shared_ptr<MapDocument::Change> change_;
    int stroke_;
};

} // namespace

// The lambda reads map_ when it is called, so the journal gets the map of that moment; a map must
// have been given by then.
MapDocument::MapDocument(QObject* parent)
    : QObject(parent)
    , journal_(core::JournalBase::Kind::map, [this] { return formatMap(*map_); })
{
}

void MapDocument::reset(std::shared_ptr<MAP> map, std::string fileName)
{
    map_ = std::move(map);
    fileName_ = std::move(fileName);
    history_.clear();
    beginJournal();
    emit fileChanged();
}

void MapDocument::resetRecovered(std::shared_ptr<MAP> map, const core::JournalBase& base)
{
    map_ = std::move(map);
    fileName_ = base.filePath;
    history_.clear();
    journal_.begin(base);
    if (base.filePath.empty())
        fileWatch_.stop();
    else
        fileWatch_.watch(core::FileIdentity(base));
    emit fileChanged();
}

void MapDocument::markSaved(std::string fileName)
{
    fileName_ = std::move(fileName);
    history_.setClean();
    beginJournal();
    emit fileChanged();
}

// Needs fileName_ already set, since the name decides both where the journal begins and what is
// watched.
void MapDocument::beginJournal()
{
    if (fileName_.empty()) {
        journal_.beginFromModel();
        fileWatch_.stop();
        return;
    }
    const core::FileIdentity file = core::FileIdentity::of(fileName_);
    journal_.beginFromFile(file);
    fileWatch_.watch(file);
}

bool MapDocument::edit(Change change, int stroke)
{
    // Encoded before the change is moved into the step, where a merge may fold it into earlier
    // edits; the journal takes this edit alone.
    std::string encoded = encodeMapEdit(change.edit);
    const bool changesFile = change.otherFile.has_value();
    const bool merged = history_.push(new MapEditStep(*this, std::make_shared<Change>(std::move(change)), stroke));
    // The journal's base file is no longer the map's: it begins again from the map.
    if (changesFile)
        journal_.restartFromModel();
    else if (merged)
        journal_.editMergedIntoLast(std::move(encoded));
    else
        journal_.edit(std::move(encoded));
    return merged;
}

void MapDocument::undo()
{
    if (!history_.canUndo())
        return;
    history_.undo();
    // With three steps, undoing the last leaves the index at 2, which is that step's own place.
    // Redoing it moves the index to 3, hence the index - 1 in redo.
    journal_.undo([this] { return encodedStep(history_.stack().index()); });
}

void MapDocument::redo()
{
    if (!history_.canRedo())
        return;
    history_.redo();
    journal_.redo([this] { return encodedStep(history_.stack().index() - 1); });
}

void MapDocument::undoBeforeStart(Change change)
{
    // Held here because both the revert and the journal's encoding need the change before the
    // history takes it over.
    auto step = std::make_shared<Change>(std::move(change));
    revert(*step);
    journal_.undo([&] { return encodeMapEdit(step->edit); });
    history_.putUndoneBelow(new MapEditStep(*this, std::move(step), noStroke));
}

// A step that gives the map another file (New) is journaled by its edit alone: a journal
// holds no file name, so a map recovered from it has none, and Save asks for one.
std::optional<std::string> MapDocument::encodedStep(int index) const
{
    return encodeMapEdit(static_cast<const MapEditStep*>(history_.stack().command(index))->change().edit);
}

void MapDocument::swapFile(const Change& change)
{
    if (!change.otherFile)
        return;
    // An exchange serves both directions: if the map has "a.map" and the change holds an empty
    // name, apply leaves "a.map" in the change, and revert brings it back.
    std::swap(fileName_, *change.otherFile);
    emit fileChanged();
}

void MapDocument::tellChanged(const MapEdit& edit, const CellSet& cells)
{
    if (edit.resizes())
        emit sizeChanged();
    else
        emit cellsChanged(cells);
}

void MapDocument::apply(const Change& change)
{
    change.edit.apply(*map_);
    swapFile(change);
    tellChanged(change.edit, change.edit.cellsAfter());
}

void MapDocument::revert(const Change& change)
{
    change.edit.revert(*map_);
    swapFile(change);
    tellChanged(change.edit, change.edit.cellsBefore());
}
