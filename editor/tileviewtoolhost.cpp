/*
 * Answers the tools' questions about cells and textures by passing them to the tile view and the
 * palette, and shows their status text.
 */
#include "tileviewtoolhost.h"

#include "cellgrid.h"
#include "form2.h"
#include "tileview.h"

#include <QLabel>

TileViewToolHost::TileViewToolHost(TerrainDocument& document, const TileView& view, Form2& palette,
    std::function<const core::TerrainClipboard*()> clipboard, RandomTextures& random, QLabel& status)
    : document_(document)
    , view_(view)
    , palette_(palette)
    , clipboard_(std::move(clipboard))
    , random_(random)
    , status_(status)
{
}

// Only the view index is checked; the cell returned may lie outside the terrain's rectangle.
std::optional<std::pair<std::int32_t, std::int32_t>> TileViewToolHost::terrainCellOf(int viewIndex) const
{
    if (viewIndex < 0 || viewIndex >= view_.cells()->cellCount())
        return std::nullopt;
    return std::pair(std::int32_t(view_.terrainColumnOf(viewIndex)), std::int32_t(view_.terrainRowOf(viewIndex)));
}

QRect TileViewToolHost::viewRectOfTerrainCell(std::int32_t x, std::int32_t y) const
{
    return view_.rectOfTerrainCell(x, y);
}

std::optional<std::int16_t> TileViewToolHost::currentTexture() const
{
    return palette_.textureToPaint();
}

void TileViewToolHost::pickTexture(std::int16_t texture)
{
    palette_.pickTexture(texture);
}

// A text too long for the status line ends in an ellipsis, and shows whole in its tooltip.
void TileViewToolHost::showStatus(const QString& text)
{
    // Only the right margin is taken off the width. Text that fits comes back unchanged, which the
    // comparison below relies on to clear the tooltip of an earlier, longer text.
    const QString shown = status_.fontMetrics().elidedText(text, Qt::ElideRight, status_.width() - status_.contentsMargins().right());
    status_.setText(shown);
    status_.setToolTip(shown == text ? QString() : text);
}
