// The tile-map editor's map-file reader on any bytes: a map it accepts has 1 to 32,767
// cells, each with a tile, and writing it and reading it again gives the same map, as
// long as no code holds a comma, a double quote, a blank or a line end, which a row line
// cannot carry.
#include "mapfile.h"
#include "property.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const MapFileRead read = parseMap(std::string_view(reinterpret_cast<const char*>(data), size));
    require(!read.map == !read.error.empty(), "a map comes with no error, a refusal with one");
    if (!read.map)
        return 0;
    const int cells = read.map->Rows() * read.map->Cols();
    require(read.map->Rows() >= 1 && read.map->Cols() >= 1 && cells <= 32767, "an accepted map has 1 to 32767 cells");
    for (int i = 0; i < cells; ++i)
        require(read.map->Item(std::int16_t(i)) != nullptr, "every cell has a tile");

    for (int i = 0; i < cells; ++i)
        if (read.map->Item(std::int16_t(i))->Image().find_first_of(",\" \t\r\n") != std::string::npos)
            return 0;
    const MapFileRead again = parseMap(formatMap(*read.map));
    require(again.map && again.map->Rows() == read.map->Rows() && again.map->Cols() == read.map->Cols(),
        "a written map reads back with its sizes");
    for (int i = 0; i < cells; ++i)
        require(again.map->Item(std::int16_t(i))->Image() == read.map->Item(std::int16_t(i))->Image(),
            "a written map reads back with its codes");
    return 0;
}
