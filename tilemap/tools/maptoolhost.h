#pragma once

#include "mapdocument.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <string>

class MapStamp;
class RandomBlocks;

// What the tile-map editor's tools need from the window that carries them. Each tool
// is a ViewTool of its own over the map view, in the menu "Tools":
//
//   "Stamp"        key S  StampTool: paints the captured stamp, stamps of one drag on
//                         a grid of the stamp's size from where the drag began.
//   "Bucket Fill"  key F  BucketFillTool: a left click fills the region of the clicked
//                         cell's code; Shift+click every cell of that code.
//   "Random"       key D  a checkable item, not a tool: RandomBlocks::setOn. While
//                         on, the brush, the bucket and "Fill Selection With" paint
//                         through RandomBlocks::paintEdit.
//   "Picker"       no key PickerTool: a left click takes the code under the pointer.
//                         The view hands a left press with Alt held to the picker
//                         whatever the current tool (PickerTool::takes).
//
// The tool keys count only while the map view has the focus. These tools take left
// presses only: the right clicks keep setting the rectangle's corners in every tool, so
// that a stamp can be taken while the stamp tool is current.
//
// Hooks outside the tools:
//   - The stamp is captured from the map by StampCapture, which the corner handling
//     calls at each right release over the view (see stampcapture.h).
//   - A Ctrl+click on the palette picture calls toggleRandomBlock (randomblocks.h)
//     instead of picking; the palette frames the blocks of RandomBlocks::paletteFrames
//     and draws them again on RandomBlocks::changed.
class MapToolHost {
public:
    virtual ~MapToolHost() = default;

    virtual MapDocument& document() = 0;
    // The map cell a cell of the view shows, or -1 for none (a view cell past the
    // map). The view shows the whole map, so the two are the same number.
    virtual int mapCellOf(int viewIndex) const = 0;
    // Where a map cell lies in the view, in the view's pixels.
    virtual QRect viewRectOfMapCell(int cell) const = 0;
    // The code of the current tile.
    virtual std::string currentCode() const = 0;
    // Makes the code's block the current tile, framed in the palette as a palette
    // click does.
    virtual void pickCode(const std::string& code) = 0;
    virtual void showStatus(const QString& text) = 0;
    // A stroke number that no stroke has had, so that the edits given with it make one
    // step of their own.
    virtual int newStroke() = 0;
    // The current tool's preview moved: the view repaints it (CellGrid::updatePreview).
    virtual void previewChanged() = 0;

    // The set the random mode paints with, and the stamp the stamp tool paints.
    virtual RandomBlocks& randomBlocks() = 0;
    virtual const MapStamp& stamp() const = 0;

    // The picture a cell of the code shows, for the document's changes while they hold
    // pictures; it goes with toolChange (toolchange.h) once they hold codes only.
    virtual QImage pictureOfCode(const std::string& code) const = 0;
};
