/*
 * Stands in for the window so that terrain tools can be run without one: they reach a real
 * TerrainDocument through the TerrainToolHost interface, and the test reads the outcome from
 * public fields. The scroll origin links view cells to terrain cells in both directions. What the
 * tools read, such as the current texture and the clipboard, is set by the test beforehand; what
 * they report, such as picked textures and status text, is kept for it to check.
 */
#pragma once

#include "randomtextures.h"
#include "terraindocument.h"
#include "terrainfile.h"
#include "terraintoolhost.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The window side of the terrain tools over a real document: a view of 18 × 13 cells,
// 32 pixels each, at a scroll origin the test sets.
class FakeToolHost : public TerrainToolHost {
public:
    static constexpr int viewColumns = 18;
    static constexpr int viewRows = 13;
    static constexpr int cellPixels = 32;

    FakeToolHost(std::int32_t width, std::int32_t height)
    {
        document_.model().width = width;
        document_.model().height = height;
    }

    TerrainDocument& document() override { return document_; }
    // Indices run along the rows, 0 to 233, and others give nullopt. With the origin at (10, 4),
    // index 20 is view column 2, row 1, hence terrain cell (12, 5). The terrain's own size is not
    // consulted, so the cell may lie outside it.
    std::optional<std::pair<std::int32_t, std::int32_t>> terrainCellOf(int viewIndex) const override
    {
        if (viewIndex < 0 || viewIndex >= viewColumns * viewRows)
            return std::nullopt;
        return std::pair{leftColumn + viewIndex % viewColumns, topRow + viewIndex / viewColumns};
    }
    // Not clipped to the view: a cell left of or above the origin gets negative coordinates.
    QRect viewRectOfTerrainCell(std::int32_t x, std::int32_t y) const override
    {
        return {cellPixels * (x - leftColumn), cellPixels * (y - topRow), cellPixels, cellPixels};
    }
    std::optional<std::int16_t> currentTexture() const override { return current; }
    void pickTexture(std::int16_t texture) override
    {
        current = texture;
        picked.push_back(texture);
    }
    // Null until the test sets copied; filling copy alone is not enough.
    const core::TerrainClipboard* clipboard() const override { return copied ? &copy : nullptr; }
    RandomTextures& randomTextures() override { return random; }
    void showStatus(const QString& text) override { status = text; }

    // The view cell that shows terrain cell (x, y).
    int viewIndex(std::int32_t x, std::int32_t y) const { return viewColumns * (y - topRow) + (x - leftColumn); }
    // The bytes a save writes.
    std::string savedBytes() const { return core::formatTerrain(document_.terrain()); }
    // Fills from cell (0, 0), one inner list for each row. The terrain's width and height stay as
    // they are, and cells not listed keep their values.
    void setCells(std::initializer_list<std::initializer_list<std::int16_t>> rows)
    {
        int y = 0;
        for (const auto& row : rows) {
            int x = 0;
            for (const std::int16_t value : row)
                document_.model().cells(x++, y) = value;
            ++y;
        }
    }

    std::int32_t leftColumn = 0;
    std::int32_t topRow = 0;
    std::optional<std::int16_t> current = 1;
    std::vector<std::int16_t> picked;
    core::TerrainClipboard copy;
    bool copied = false;
    RandomTextures random{1};
    QString status;

private:
    TerrainDocument document_;
};
