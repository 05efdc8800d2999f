#pragma once

#include "brushtool.h"
#include "mapcorners.h"
#include "tools/bucketfilltool.h"
#include "tools/mapstamp.h"
#include "tools/maptoolhost.h"
#include "tools/pickertool.h"
#include "tools/stampcapture.h"
#include "tools/stamptool.h"

#include <functional>

class MapEditing;
class MapSelection;
class MapView;
class RandomBlocks;
class frmTextures;

// The map view's tools and what they share: the brush, the stamp, the bucket and the
// picker, the right-click corners under them all, the stamp taken and the random set.
// It gives the tools what they need of the window, over the document, the view and
// the palette.
class MapToolBox : public MapToolHost {
public:
    MapToolBox(MapDocument& document, MapView& view, frmTextures& palette, MapEditing& editing, MapSelection& selection,
        RandomBlocks& random, std::function<void(const QString&)> showStatus);

    BrushTool& brush() { return brush_; }
    const BrushTool& brush() const { return brush_; }
    StampTool& stampTool() { return stampTool_; }
    BucketFillTool& bucket() { return bucket_; }
    PickerTool& picker() { return picker_; }
    MapCorners& corners() { return corners_; }

    MapDocument& document() override { return document_; }
    int mapCellOf(int viewIndex) const override;
    QRect viewRectOfMapCell(int cell) const override;
    std::string currentCode() const override;
    void pickCode(const std::string& code) override;
    void showStatus(const QString& text) override { showStatus_(text); }
    int newStroke() override;
    void previewChanged() override;
    RandomBlocks& randomBlocks() override { return random_; }
    const MapStamp& stamp() const override { return stamp_; }
    QImage pictureOfCode(const std::string& code) const override;

private:
    MapDocument& document_;
    MapView& view_;
    frmTextures& palette_;
    MapEditing& editing_;
    RandomBlocks& random_;
    std::function<void(const QString&)> showStatus_;
    MapStamp stamp_;
    StampCapture capture_;
    MapCorners corners_;
    BrushTool brush_;
    StampTool stampTool_;
    BucketFillTool bucket_;
    PickerTool picker_;
};
