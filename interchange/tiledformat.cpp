/*
 * Picks the tile map format from the last four characters of a path, in lower case, and passes a
 * map to the writer of a given format.
 */
#include "tiledformat.h"

#include "tmjwrite.h"
#include "tmxwrite.h"

#include <algorithm>
#include <cctype>

namespace interchange {

std::optional<TiledFormat> tiledFormatOf(const std::string& path)
{
    // On a shorter path the subtraction below would wrap around and substr would throw.
    if (path.size() < 4)
        return std::nullopt;
    std::string extension = path.substr(path.size() - 4);
    std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".tmx")
        return TiledFormat::tmx;
    if (extension == ".tmj")
        return TiledFormat::tmj;
    return std::nullopt;
}

std::string formatTiledMap(const TiledMap& map, TiledFormat format)
{
    return format == TiledFormat::tmx ? formatTmx(map) : formatTmj(map);
}

} // namespace interchange
