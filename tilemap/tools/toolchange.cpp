#include "toolchange.h"

#include "maptoolhost.h"

MapDocument::Change toolChange(MapEdit edit, MapToolHost& host)
{
    const MAP& map = *host.document().map();
    const CellSet before = edit.cellsBefore();
    CellPictures picturesBefore;
    for (int n = 0; n < before.size(); ++n)
        picturesBefore.add(host.pictureOfCode(map.Item(std::int16_t(before.at(n)))->Image()));
    CellPictures picturesAfter;
    for (int n = 0; n < edit.cellsAfter().size(); ++n)
        picturesAfter.add(host.pictureOfCode(std::string(edit.codeAfter(n))));
    return {std::move(edit), std::move(picturesBefore), std::move(picturesAfter)};
}
