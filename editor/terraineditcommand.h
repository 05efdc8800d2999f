#pragma once

#include "projectstate.h"
#include "terrainedit.h"
#include "undostep.h"

#include <QString>

#include <memory>

// What a terrain step edits: the document, which does and undoes the edit, gives the
// project it holds, and tells its views.
class TerrainEditTarget {
public:
    virtual void redoEdit(const core::TerrainEdit& edit, core::ProjectIdentity* project) = 0;
    virtual void undoEdit(const core::TerrainEdit& edit, core::ProjectIdentity* project) = 0;

protected:
    ~TerrainEditTarget() = default;
};

// The undo step of every terrain edit, named for its command: a paint stroke, a fill,
// a paste or a new size. Each kind keeps its own diff (a rectangle, single cells, a
// size) and all undo the same way, so one command class serves them. A new project's
// step also holds the project the document does not have now: the new one while it is
// undone, the one before while it is done.
class TerrainEditCommand : public UndoStep {
public:
    TerrainEditCommand(TerrainEditTarget& document, std::shared_ptr<const core::TerrainEdit> edit,
        std::shared_ptr<core::ProjectIdentity> project, const QString& text);

    const core::TerrainEdit& edit() const { return *edit_; }
    bool givesAnotherProject() const { return project_ != nullptr; }
    std::size_t keptBytes() const override;
    UndoStep* twin() const override { return new TerrainEditCommand(document_, edit_, project_, text()); }

protected:
    void redoStep() override;
    void undoStep() override;

private:
    TerrainEditTarget& document_;
    std::shared_ptr<const core::TerrainEdit> edit_;
    std::shared_ptr<core::ProjectIdentity> project_;
};
