#pragma once

#include "tools/mapstamp.h"
#include "tools/maptoolhost.h"
#include "tools/randomblocks.h"
#include "viewtool.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

// A window for the tools: a real document over a map read from a map file's bytes, a
// view of 32-pixel cells showing the whole map, and a current code the test sets.
class FakeMapToolHost : public MapToolHost {
public:
    explicit FakeMapToolHost(const std::string& mapBytes);

    MapDocument& document() override { return document_; }
    int mapCellOf(int viewIndex) const override;
    QRect viewRectOfMapCell(int cell) const override;
    std::string currentCode() const override { return current; }
    void pickCode(const std::string& code) override { picked = code; }
    void showStatus(const QString& text) override { status = text; }
    int newStroke() override { return ++strokes; }
    void previewChanged() override { ++previewChanges; }
    RandomBlocks& randomBlocks() override { return random; }
    const MapStamp& stamp() const override { return stampTaken; }
    QImage pictureOfCode(const std::string& code) const override;

    // What a save writes now.
    std::string bytes() const;
    int steps() { return document_.history().stack().count(); }

    std::string current = "00";
    std::string picked;
    QString status;
    int strokes = 0;
    int previewChanges = 0;
    RandomBlocks random{7};
    MapStamp stampTaken;

private:
    MapDocument document_;
    // One picture a code, as the palette keeps its blocks.
    mutable std::map<std::string, QImage> pictures_;
};

// A pointer event over a cell of the view.
CellEvent at(int cell, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});

// Undoing the last step gives back the bytes `before`, and redoing it `after`.
void expectUndoRedo(FakeMapToolHost& host, const std::string& before, const std::string& after);
