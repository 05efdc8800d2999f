/*
 * Connects the map view's tools to the document, view, palette and editing code they work on. The
 * tools receive this object as their host and call back through it, so they need not know the
 * window.
 */
#include "maptoolbox.h"

#include "cellgrid.h"
#include "frmtextures.h"
#include "mapediting.h"
#include "mapview.h"
#include "tilecode.h"

// Members are built in the order the header declares them: stamp_ must precede capture_, and
// capture_ must precede corners_. The brush is given the member showStatus_, as the parameter has
// been moved from by then.
MapToolBox::MapToolBox(MapDocument& document, MapView& view, frmTextures& palette, MapEditing& editing,
    MapSelection& selection, RandomBlocks& random, std::function<void(const QString&)> showStatus)
    : document_(document)
    , view_(view)
    , palette_(palette)
    , editing_(editing)
    , random_(random)
    , showStatus_(std::move(showStatus))
    , capture_(*this, stamp_)
    , corners_(selection, capture_)
    , brush_(editing, selection, view, showStatus_)
    , stampTool_(*this)
    , bucket_(*this)
    , picker_(*this)
{
}

int MapToolBox::mapCellOf(int viewIndex) const
{
    // The view can keep more cells loaded than the map has. For a map of 80 cells, 79 stays 79 and
    // 80 becomes -1.
    return viewIndex >= 0 && viewIndex < view_.mapCellCount() ? viewIndex : -1;
}

QRect MapToolBox::viewRectOfMapCell(int cell) const
{
    return view_.imgTile()->cell(cell).rect;
}

std::string MapToolBox::currentCode() const
{
    return palette_.Tag().toStdString();
}

void MapToolBox::pickCode(const std::string& code)
{
    const PaletteBlock block = blockOfCode(code);
    palette_.PickTile(block.col, block.row);
}

int MapToolBox::newStroke()
{
    return editing_.beginStroke();
}

void MapToolBox::previewChanged()
{
    view_.imgTile()->updatePreview();
}

QImage MapToolBox::pictureOfCode(const std::string& code) const
{
    return palette_.blocks().ofCode(code);
}
