// The strict checks of tolvek-cli on any bytes: each finds at most a problem placed
// within the file, and a terrain file it passes reads as the editor reads it.
#include "filecheck.h"
#include "mapcheck.h"
#include "property.h"
#include "terrainfile.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = std::count(bytes.begin(), bytes.end(), '\n') + std::count(bytes.begin(), bytes.end(), '\r') + 2;
    for (const auto& problem : {core::checkTerrainFile(bytes), core::checkCollisionTable(bytes), core::checkCharacterFile(bytes),
             core::checkScriptFile(bytes), checkMapFile(bytes)}) {
        if (problem)
            require(problem->line >= 1 && problem->line <= lines && problem->column >= 1 && !problem->message.empty(),
                "a problem has a place in the file and a message");
    }
    if (!core::checkTerrainFile(bytes)) {
        static core::TerrainMap terrain;
        require(core::parseTerrain(bytes, terrain).parse == core::TerrainParse::ok, "a well-formed terrain file reads");
    }
    return 0;
}
