#pragma once

#include "terrainedit.h"
#include "undostep.h"

#include <QString>

#include <memory>

class TerrainDocument;

// The undo step of every terrain edit, named for its command: a paint stroke, a fill,
// a paste or a new size. Each kind keeps its own diff (a rectangle, single cells, a
// size) and all undo the same way, so one command class serves them.
class TerrainEditCommand : public UndoStep {
public:
    TerrainEditCommand(TerrainDocument& document, std::shared_ptr<const core::TerrainEdit> edit, const QString& text);

    const core::TerrainEdit& edit() const { return *edit_; }
    std::size_t keptBytes() const override { return edit_->keptBytes(); }
    UndoStep* twin() const override { return new TerrainEditCommand(document_, edit_, text()); }

protected:
    void redoStep() override;
    void undoStep() override;

private:
    TerrainDocument& document_;
    std::shared_ptr<const core::TerrainEdit> edit_;
};
