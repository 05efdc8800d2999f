#pragma once

#include "projectstate.h"
#include "terrainedit.h"
#include "undostep.h"

#include <QString>

#include <memory>

class TerrainDocument;

// The undo step of every terrain edit, named for its command: a paint stroke, a fill,
// a paste or a new size. Each kind keeps its own diff (a rectangle, single cells, a
// size) and all undo the same way, so one command class serves them. A new project's
// step also holds the project the document does not have now: the new one while it is
// undone, the one before while it is done.
class TerrainEditCommand : public UndoStep {
public:
    TerrainEditCommand(TerrainDocument& document, std::shared_ptr<const core::TerrainEdit> edit,
        std::shared_ptr<core::ProjectIdentity> project, const QString& text);

    const core::TerrainEdit& edit() const { return *edit_; }
    bool givesAnotherProject() const { return project_ != nullptr; }
    std::size_t keptBytes() const override;
    UndoStep* twin() const override { return new TerrainEditCommand(document_, edit_, project_, text()); }

protected:
    void redoStep() override;
    void undoStep() override;

private:
    TerrainDocument& document_;
    std::shared_ptr<const core::TerrainEdit> edit_;
    std::shared_ptr<core::ProjectIdentity> project_;
};
