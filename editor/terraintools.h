#pragma once

#include "terrainmap.h"
#include "tileviewtools.h"

#include <QObject>

#include <functional>
#include <memory>

class BrushTool;
class BucketFillTool;
class Form2;
class PickingTool;
class QLabel;
class QMenuBar;
class RandomTextures;
class StampTool;
class TerrainDocument;
class TileView;
class TileViewToolHost;

// The tools of the tile view: each tool, the host they work through, the status line
// they write to, and the menu Outils that chooses among them, the Brush first, with the
// random mode after them. The picker also takes every Alt+left click.
class TerrainTools : public QObject {
    Q_OBJECT

public:
    // `clipboard` gives the copy buffer that the stamp lays; without one, there is no stamp.
    // `handlers` are what the view does in every tool. The status line takes
    // `statusWidth` pixels at the right end of the menu bar.
    TerrainTools(TerrainDocument& document, TileView& view, Form2& palette, std::function<const core::TerrainClipboard*()> clipboard,
        RandomTextures& random, QMenuBar& menuBar, int statusWidth, TileViewTools::Handlers handlers);
    ~TerrainTools() override;

    // Adds Outils at the end of the menu bar.
    void buildMenu(QMenuBar& menuBar);

    TileViewTools& router() const { return *router_; }
    BrushTool& brush() const { return *brush_; }
    QLabel* statusLine() const { return statusLine_; }
    // Shows a text in the status line, as the tools show theirs.
    void showStatus(const QString& text);

private:
    TileView& view_;
    RandomTextures& random_;
    QLabel* statusLine_;
    std::unique_ptr<TileViewToolHost> host_;
    std::unique_ptr<BrushTool> brush_;
    std::unique_ptr<BucketFillTool> bucket_;
    std::unique_ptr<StampTool> stamp_;
    std::unique_ptr<PickingTool> picker_;
    TileViewTools* router_;
};
