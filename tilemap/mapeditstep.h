#pragma once

#include "mapdocument.h"
#include "undostep.h"

#include <memory>

// A map edit as a step of the document's history. The steps of one stroke merge into
// the first, so that a stroke is undone whole.
class MapEditStep : public UndoStep {
public:
    MapEditStep(MapDocument& document, std::shared_ptr<MapDocument::Change> change, int stroke);

    const MapDocument::Change& change() const { return *change_; }
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    std::size_t keptBytes() const override;
    UndoStep* twin() const override;

protected:
    void redoStep() override { document_.apply(*change_); }
    void undoStep() override { document_.revert(*change_); }

private:
    MapDocument& document_;
    std::shared_ptr<MapDocument::Change> change_;
    int stroke_;
};
