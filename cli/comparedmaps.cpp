/*
 * Loads the files of a comparison, first checking from their opening bytes that they are of one
 * kind, then reading them in full on a thread each. The results keep the order of the paths, which
 * callers rely on to tell the files apart. It also words kinds and cell values for messages.
 */
#include "comparedmaps.h"

#include "filemessages.h"

#include "fileio.h"
#include "quotedtext.h"

#include <algorithm>
#include <cctype>
#include <thread>

namespace {

// The first line of a .map file tells its kind; it is short in either kind.
constexpr std::size_t kindBytes = 4096;

std::string kindOf(const std::string& path, MapKind& kind)
{
    core::InputFile file;
    if (const auto error = file.open(path))
        return describe(*error);
    std::string start(kindBytes, '\0');
    const auto read = file.readAt(0, start.data(), start.size());
    if (!read)
        return describe(file.error());
    // A file shorter than the buffer would otherwise hand its trailing zero bytes to the kind
    // test.
    start.resize(*read);
    kind = mapKindOf(start) == MapKind::tileMap ? MapKind::tileMap : MapKind::terrain;
    return {};
}

} // namespace

std::string kindName(MapKind kind)
{
    return kind == MapKind::tileMap ? "a tile-map editor's map" : "a terrain file";
}

std::string readComparedMaps(Reading reading, const std::vector<std::string>& paths, ComparedMaps& read)
{
    for (std::size_t i = 0; i < paths.size(); ++i) {
        MapKind kind = MapKind::terrain;
        if (const std::string error = kindOf(paths[i], kind); !error.empty())
            return error;
        // The first file sets the kind; a later mismatch returns before any file is read in full.
        if (i == 0)
            read.kind = kind;
        else if (kind != read.kind)
            return paths[i] + " is " + kindName(kind) + " and " + paths[0] + " " + kindName(read.kind)
                + ": only files of one kind are compared";
    }
    // The files are read side by side: three of the largest terrains take as long as one.
    std::vector<std::string> errors(paths.size());
    std::vector<MapFileRead> maps(paths.size());
    // Sized before the threads start: each one writes only the elements at its own index, so they
    // need no lock, but growing a vector meanwhile would move elements under them.
    read.terrains.resize(read.kind == MapKind::terrain ? paths.size() : 0);
    {
        // The jthreads join when this scope ends, so the errors and maps below are looked at only
        // after the last reader is done.
        std::vector<std::jthread> readers;
        for (std::size_t i = 0; i < paths.size(); ++i)
            readers.emplace_back([&, i] {
                if (read.kind == MapKind::tileMap) {
                    errors[i] = readMapFor(reading, paths[i], maps[i]);
                    return;
                }
                read.terrains[i] = std::make_unique<core::TerrainMap>();
                errors[i] = readTerrainFor(reading, paths[i], *read.terrains[i]);
            });
    }
    // Going by path order, the message does not depend on which thread failed first.
    for (const std::string& error : errors)
        if (!error.empty())
            return error;
    for (const MapFileRead& map : maps)
        if (map.map)
            read.maps.push_back(map.map);
    return {};
}

std::string valueText(std::int16_t texture)
{
    return std::to_string(texture);
}

std::string valueText(const std::string& code)
{
    // Taking each character as unsigned char matters: isalnum is undefined for negative values,
    // which bytes beyond ASCII can give. "12a" is printed as it is, "a b" and an empty code are
    // quoted.
    const bool plain = !code.empty() && std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalnum(c); });
    return plain ? code : core::quotedText(code);
}
