#pragma once

#include <cstdint>

// Where each texture sits on the sheet. Texture N is at column N mod 16, row N div 16;
// blocks that belong together (a pond, a roof, a tree) are laid out as they appear on
// the map, so the editor's block fill places them whole. Rows 0 to 5 are also the
// reduced build's textures, so the sample place uses only those.
namespace artgen {

inline constexpr int sheetColumns = 16;
inline constexpr int sheetRows = 11;
inline constexpr int tileSize = 32;
inline constexpr int tileCount = sheetColumns * sheetRows;
inline constexpr int reducedTileCount = 96;

constexpr std::int16_t at(int column, int row) { return std::int16_t(row * sheetColumns + column); }

enum Tile : std::int16_t {
    // Row 0: plain grounds and small things on grass.
    grass = at(0, 0),
    grassTufts = at(1, 0),
    grassClover = at(2, 0),
    flowersWarm = at(3, 0),
    flowersCool = at(4, 0),
    tallGrass = at(5, 0),
    flowerBed = at(6, 0),
    bush = at(7, 0),
    rock = at(8, 0),
    pebbles = at(9, 0),
    signpost = at(10, 0),
    well = at(11, 0),
    sand = at(12, 0),
    dirt = at(13, 0),
    shallowWater = at(14, 0),
    deepWater = at(15, 0),

    // A pond: grass, a sandy shore, shallow then deep water. 3 × 3 at columns 0-2, rows 1-3.
    pondNorthWest = at(0, 1),
    pondNorth = at(1, 1),
    pondNorthEast = at(2, 1),
    pondWest = at(0, 2),
    pondMiddle = at(1, 2),
    pondEast = at(2, 2),
    pondSouthWest = at(0, 3),
    pondSouth = at(1, 3),
    pondSouthEast = at(2, 3),
    // Inner corners of the pond (land in one corner), for ponds that are not rectangles.
    pondLandSouthEast = at(3, 1),
    pondLandSouthWest = at(4, 1),
    pondLandNorthEast = at(3, 2),
    pondLandNorthWest = at(4, 2),

    // A house: a 3 × 3 tile roof above a front with windows and a door.
    roofNorthWest = at(5, 1),
    roofNorth = at(6, 1),
    roofNorthEast = at(7, 1),
    roofWest = at(5, 2),
    roofMiddle = at(6, 2),
    roofEast = at(7, 2),
    roofSouthWest = at(5, 3),
    roofSouth = at(6, 3),
    roofSouthEast = at(7, 3),
    houseWallLeft = at(5, 4),
    houseDoor = at(6, 4),
    houseWallRight = at(7, 4),
    houseWall = at(5, 5),
    houseWindow = at(6, 5),
    houseDoorway = at(7, 5),

    // Trees, 2 × 2 each.
    oakTopLeft = at(8, 1),
    oakTopRight = at(9, 1),
    oakBottomLeft = at(8, 2),
    oakBottomRight = at(9, 2),
    appleTopLeft = at(10, 1),
    appleTopRight = at(11, 1),
    appleBottomLeft = at(10, 2),
    appleBottomRight = at(11, 2),

    // A fenced garden bed: 3 × 3 at columns 8-10, rows 3-5.
    fenceNorthWest = at(8, 3),
    fenceNorth = at(9, 3),
    fenceNorthEast = at(10, 3),
    fenceWest = at(8, 4),
    vegetableBed = at(9, 4),
    fenceEast = at(10, 4),
    fenceSouthWest = at(8, 5),
    fenceSouth = at(9, 5),
    fenceSouthEast = at(10, 5),
    fenceGate = at(11, 3),
    fencePost = at(11, 4),
    lampPost = at(11, 5),

    // Dirt paths, one tile per set of joined sides: 4 × 4 at columns 12-15, rows 1-4.
    pathSouthEast = at(12, 1),
    pathEastSouthWest = at(13, 1),
    pathSouthWest = at(14, 1),
    pathEndSouth = at(15, 1),
    pathNorthEastSouth = at(12, 2),
    pathCrossing = at(13, 2),
    pathNorthSouthWest = at(14, 2),
    pathNorthSouth = at(15, 2),
    pathNorthEast = at(12, 3),
    pathNorthEastWest = at(13, 3),
    pathNorthWest = at(14, 3),
    pathEndNorth = at(15, 3),
    pathEndEast = at(12, 4),
    pathEastWest = at(13, 4),
    pathEndWest = at(14, 4),
    pathSpot = at(15, 4),

    stairsDown = at(3, 3),
    stump = at(4, 3),
    crate = at(3, 4),
    barrel = at(4, 4),
    crates = at(3, 5),
    barrels = at(4, 5),

    stonePaving = at(0, 4),
    cobbles = at(1, 4),
    woodFloor = at(2, 4),
    // A bridge across the middle row of a pond: it lies on the pond's west edge, middle and east edge.
    bridgeWest = at(0, 5),
    bridgeMiddle = at(1, 5),
    bridgeEast = at(2, 5),

    waterLilies = at(12, 5),
    reeds = at(13, 5),
    mushrooms = at(14, 5),
    roseBush = at(15, 5),

    // A bare patch of dirt in the grass: 3 × 3, with inner corners beside it.
    dirtNorthWest = at(0, 6),
    dirtNorth = at(1, 6),
    dirtNorthEast = at(2, 6),
    dirtWest = at(0, 7),
    dirtMiddle = at(1, 7),
    dirtEast = at(2, 7),
    dirtSouthWest = at(0, 8),
    dirtSouth = at(1, 8),
    dirtSouthEast = at(2, 8),
    dirtGrassSouthEast = at(0, 9),
    dirtGrassSouthWest = at(1, 9),
    dirtGrassNorthEast = at(0, 10),
    dirtGrassNorthWest = at(1, 10),

    // A beach: sand around shallow and deep water, with inner corners.
    beachNorthWest = at(3, 6),
    beachNorth = at(4, 6),
    beachNorthEast = at(5, 6),
    beachWest = at(3, 7),
    beachMiddle = at(4, 7),
    beachEast = at(5, 7),
    beachSouthWest = at(3, 8),
    beachSouth = at(4, 8),
    beachSouthEast = at(5, 8),
    beachSandSouthEast = at(2, 9),
    beachSandSouthWest = at(3, 9),
    beachSandNorthEast = at(2, 10),
    beachSandNorthWest = at(3, 10),

    // A cottage: a 3 × 3 thatch roof above a wooden front.
    thatchNorthWest = at(6, 6),
    thatchNorth = at(7, 6),
    thatchNorthEast = at(8, 6),
    thatchWest = at(6, 7),
    thatchMiddle = at(7, 7),
    thatchEast = at(8, 7),
    thatchSouthWest = at(6, 8),
    thatchSouth = at(7, 8),
    thatchSouthEast = at(8, 8),
    cottageWallLeft = at(6, 9),
    cottageDoor = at(7, 9),
    cottageWallRight = at(8, 9),
    cottageWall = at(6, 10),
    cottageWindow = at(7, 10),
    cottageDoorway = at(8, 10),

    // A carpet on a wooden floor: 3 × 3.
    carpetNorthWest = at(9, 6),
    carpetNorth = at(10, 6),
    carpetNorthEast = at(11, 6),
    carpetWest = at(9, 7),
    carpetMiddle = at(10, 7),
    carpetEast = at(11, 7),
    carpetSouthWest = at(9, 8),
    carpetSouth = at(10, 8),
    carpetSouthEast = at(11, 8),

    // A room seen from above: stone walls around a wooden floor, 3 × 3.
    roomNorthWest = at(12, 6),
    roomNorth = at(13, 6),
    roomNorthEast = at(14, 6),
    roomWest = at(12, 7),
    roomFloor = at(13, 7),
    roomEast = at(14, 7),
    roomSouthWest = at(12, 8),
    roomSouth = at(13, 8),
    roomSouthEast = at(14, 8),

    // A bridge running north-south over a pond's north edge, middle and south edge.
    bridgeNorth = at(15, 6),
    bridgeNorthSouth = at(15, 7),
    bridgeSouth = at(15, 8),

    pineTopLeft = at(4, 9),
    pineTopRight = at(5, 9),
    pineBottomLeft = at(4, 10),
    pineBottomRight = at(5, 10),

    // A stone front, 3 × 2: windows above, an arched door below.
    stoneWindowLeft = at(9, 9),
    stoneWall = at(10, 9),
    stoneWindowRight = at(11, 9),
    stoneWallLeft = at(9, 10),
    stoneDoor = at(10, 10),
    stoneWallRight = at(11, 10),

    chest = at(12, 9),
    table = at(13, 9),
    bookshelf = at(14, 9),
    hayBale = at(15, 9),
    cabbages = at(12, 10),
    pumpkins = at(13, 10),
    woodpile = at(14, 10),
    woodStairs = at(15, 10),
};

} // namespace artgen
