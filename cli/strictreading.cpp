#include "strictreading.h"

#include "mapcheck.h"
#include "mapkind.h"
#include "output.h"

#include "fileio.h"
#include "plainterrain.h"
#include "repairlist.h"
#include "terrainfile.h"

#include <cstdio>
#include <memory>

namespace {

std::string placed(const std::string& path, const core::FileProblem& problem)
{
    return path + ":" + std::to_string(problem.line) + ":" + std::to_string(problem.column) + ": " + problem.message;
}

std::string refusal(const std::string& path, const core::FileProblem& problem)
{
    return placed(path, problem) + " (--lenient reads the file as the editors do)";
}

// `withoutRepairs` tells what the reading did when it repaired no value.
void tellRepairs(const std::string& path, const core::FileProblem& problem, const core::Repairs& repairs,
    const std::string& withoutRepairs = "which drops or replaces no value")
{
    std::string told = path + ": not in the editors' form (" + placed(path, problem) + "); read as the editors read it, ";
    if (repairs.count == 0) {
        told += withoutRepairs;
    } else {
        told += "with " + core::countOf(repairs.count, "repair") + ":";
        for (const core::FileProblem& repair : repairs.first)
            told += "\n  " + placed(path, repair);
        if (repairs.count > repairs.first.size())
            told += "\n  and " + std::to_string(repairs.count - repairs.first.size()) + " more";
    }
    std::fprintf(stderr, "tolvek-cli: %s\n", told.c_str());
}

// A file of the other kind is refused, even when lenient: read as this kind, it would
// become another document.
std::string otherKind(const std::string& path, MapKind kind)
{
    if (kind == MapKind::tileMap)
        return path + ": a tile-map editor's map, not a terrain file (its first line holds a single number): "
                      "render-map draws it and export-tmx --palette exports it";
    return path + ": a terrain file, not a tile-map editor's map (its first line holds the width and the height): "
                  "render draws it, format rewrites it and export-tmx without --palette exports it";
}

} // namespace

std::string readTerrainFor(Reading reading, const std::string& path, core::TerrainMap& terrain)
{
    core::InputFile file;
    if (const auto error = file.open(path))
        return describe(*error);
    // A file in the editors' own form, nearly every one, is read as it is checked, a
    // piece at a time; any other is read whole, checked, then read with its repairs.
    auto plain = std::make_unique<core::TerrainMap>();
    const core::PlainRead plainRead = core::readPlainTerrain(file, *plain);
    if (plainRead == core::PlainRead::failed)
        return describe(file.error());
    if (plainRead == core::PlainRead::read) {
        terrain = std::move(*plain);
        return {};
    }
    std::string bytes;
    if (const auto error = file.readAll(bytes))
        return describe(*error);
    if (mapKindOf(bytes) == MapKind::tileMap)
        return otherKind(path, MapKind::tileMap);
    const auto problem = core::checkTerrainFile(bytes);
    if (problem && reading == Reading::strict)
        return refusal(path, *problem);
    // The bytes are read once, telling what the reading repairs when the file is not in
    // the editors' form: a short file is among the repairs told, and refused when strict.
    core::TerrainRepairList repairs(bytes);
    const core::TerrainFileRead read = core::parseTerrain(bytes, terrain, problem ? &repairs : nullptr);
    if (read.parse == core::TerrainParse::noHeader)
        return path + ": not a terrain file: it does not begin with the width and the height";
    // The repairs are told for a rectangle within the grid only; a larger one can still be short.
    if (problem)
        tellRepairs(path, *problem, core::terrainFitsGrid(terrain) ? repairs.repairs() : core::Repairs(),
            read.isShort() ? "which finds " + core::countOf(std::size_t(read.numbersFound), "number") + " for the "
                    + std::to_string(read.cellsDeclared) + " cells its header declares: the file is short"
                           : "which drops or replaces no value");
    return {};
}

std::string readMapFor(Reading reading, const std::string& path, MapFileRead& map)
{
    std::string bytes;
    if (const auto error = core::readWholeFile(path, bytes))
        return describe(*error);
    if (mapKindOf(bytes) == MapKind::terrain)
        return otherKind(path, MapKind::terrain);
    const auto problem = checkMapFile(bytes);
    if (problem && reading == Reading::strict)
        return refusal(path, *problem);
    map = parseMap(bytes);
    if (!map.map)
        return path + ": " + map.error;
    if (problem)
        tellRepairs(path, *problem, mapRepairs(bytes));
    return {};
}
