#pragma once

#include "comparedmaps.h"

#include "celldiff.h"
#include "countof.h"

#include <cstdio>
#include <string>
#include <vector>

// How many cells and rectangles the reports of diff and merge list; the rest are counted.
inline constexpr std::size_t listedCells = 20;

inline std::string sizeText(core::CellSize size)
{
    return std::to_string(size.width) + " × " + std::to_string(size.height);
}

inline std::string placeText(std::int32_t x, std::int32_t y)
{
    return std::to_string(x) + ", " + std::to_string(y);
}

// "3, 0" for one cell, "0, 0 – 1, 1" for more.
inline std::string rectangleText(const core::CellRectangle& r)
{
    const std::string topLeft = placeText(r.left, r.top);
    return r.cellCount() == 1 ? topLeft : topLeft + " – " + placeText(r.right, r.bottom);
}

// "and 5 more" on a line of its own, after the first of `count` listed.
inline void printMore(std::size_t count)
{
    if (count > listedCells)
        std::printf("and %zu more\n", count - listedCells);
}

// Prints what diff tells: the size change first, then the count of changed cells with
// their rectangles, then the first cells as "x, y: before → after".
template <class Value>
void printDiff(const core::CellDiff<Value>& diff)
{
    if (!(diff.sizeBefore == diff.sizeAfter))
        std::printf("size: %s → %s\n", sizeText(diff.sizeBefore).c_str(), sizeText(diff.sizeAfter).c_str());
    if (diff.changes.empty())
        return;
    std::string rectangles;
    for (std::size_t i = 0; i < diff.rectangles.size() && i < listedCells; ++i)
        rectangles += (i ? "; " : "") + rectangleText(diff.rectangles[i]);
    if (diff.rectangles.size() > listedCells)
        rectangles += "; and " + std::to_string(diff.rectangles.size() - listedCells) + " more";
    std::printf("%s changed, in %s: %s\n", core::countOf(diff.changes.size(), "cell").c_str(),
        core::countOf(diff.rectangles.size(), "rectangle").c_str(), rectangles.c_str());
    for (std::size_t i = 0; i < diff.changes.size() && i < listedCells; ++i) {
        const auto& change = diff.changes[i];
        std::printf("%s: %s → %s\n", placeText(change.x, change.y).c_str(), valueText(change.before).c_str(), valueText(change.after).c_str());
    }
    printMore(diff.changes.size());
}
