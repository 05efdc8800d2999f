// tolvek-cli merge: a three-way merge of terrains or tile maps, cell by cell, as git's merge driver.
#include "changepictures.h"
#include "commandline.h"
#include "commands.h"
#include "comparedmaps.h"
#include "diffreport.h"
#include "output.h"

#include "fileio.h"
#include "mapfile.h"
#include "mapmerge.h"
#include "terrainfile.h"
#include "terraindiff.h"
#include "terrainmerge.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace {

const char* const help = R"(Usage: tolvek-cli merge BASE.map OURS.map THEIRS.map [-o OUT.map] [--named PATH]
                       [--data DIR] [--palette PALETTE.bmp] [--lenient]

Merges the changes from BASE.map to OURS.map and to THEIRS.map, three terrains or three
tile-map editor's maps, cell by cell, and writes the result to OUT.map (by default over
OURS.map) as the editors save it, safely. A cell changed on one side takes that side's
value, changed on both to the same value takes it; changed on both to different values
it is a conflict and keeps OURS's value. The size is merged the same way, the other
side's cell edits kept inside it; sizes changed on both sides differently are one
conflict that keeps OURS.map whole.

A terrain file holds only its rectangle: the cells beyond a side's rectangle count as
BASE.map's, which that side did not change, so that a size shrunk on one side keeps
the other side's edits beyond it in the merge without a conflict; the file written
holds the merged rectangle.

Ends with status 0 after a clean merge, 1 with conflicts and 2 on an error. The
conflicting cells are listed as "x, y: base, ours, theirs", columns and rows counted
from 0, and drawn as diff --png draws changes, around them, in OUT.map.conflicts.png
(with --named PATH, in PATH.conflicts.png): a terrain with the textures of the game
folder DIR (--game DIR is the same), a tile map with the palette PALETTE.bmp, by
default defaut.bmp of that folder.

As git's merge driver, which "tolvek-cli git-setup" sets, the command reads
  tolvek-cli merge %O %A %B -o %A --named %P
git giving the three sides as temporary files, the result going over OURS (%A) and the
picture beside the file in the work tree (%P). An empty BASE.map, as git gives for a
file added on both sides, is a conflict unless OURS.map and THEIRS.map are the same.
)";

// Given to fail for errors after the arguments were read, so that git or a script can tell them
// from conflicts, which end with 1.
constexpr int errorStatus = 2;

// The largest tile size up to 32 pixels at which the picture of `shown` can be made.
int pictureSide(core::CellRectangle shown)
{
    std::string refusal;
    int side = 32;
    // Tries 32, 31 and so on; 1 is returned untested, and a picture still too large then fails
    // when it is written. The edges are inclusive, hence the + 1: columns 0 to 9 at 32 pixels make
    // 320. The widening to 64 bits comes before the multiplication, so a large part cannot
    // overflow.
    while (side > 1 && !pictureFits(std::int64_t(shown.right - shown.left + 1) * side, std::int64_t(shown.bottom - shown.top + 1) * side, refusal))
        --side;
    return side;
}

// Where the conflicting cells of a result of `size` lie, for the picture.
template <class Conflict, class PlaceOf>
DiffMarks conflictMarks(const std::vector<Conflict>& conflicts, core::CellSize size, PlaceOf placeOf, std::vector<core::CellRectangle>& outlined)
{
    std::vector<core::CellPlace> places;
    std::vector<core::CellRectangle> cells;
    for (const Conflict& conflict : conflicts) {
        const core::CellPlace place = placeOf(conflict);
        // A conflict may name a cell beyond the result's size, which the picture does not have. It
        // is left out of the marks but still counted and listed by the caller.
        if (place.x < size.width && place.y < size.height) {
            places.push_back(place);
            cells.push_back({place.x, place.y, place.x, place.y});
        }
    }
    // Handed back through the parameter as well as used for the marks, because the caller needs
    // the same rectangles to choose the part to show.
    outlined = core::touchingRectangles(places, size);
    return DiffMarks(size, cells, outlined);
}

// One merge from its parsed arguments to its exit status. The constructor settles the paths, run
// picks the way by what the files hold, and each way writes the result before it reports
// conflicts, so that out_ is complete even when the status is 1.
class Merge {
public:
    // Needs three positional arguments, which mergeCommand has checked. The defaults build on one
    // another: out_ falls back to ours_, named_ to out_, and palette_ to a file in folder_. With
    // only "-o X" given, the messages and the picture therefore take their name from X.
    Merge(CommandLine& line, const std::string& gameFolder)
        : base_(line.positional[0])
        , ours_(line.positional[1])
        , theirs_(line.positional[2])
        , out_(line.options.count("output") ? line.options["output"] : ours_)
        , named_(line.options.count("named") ? line.options["named"] : out_)
        , folder_(line.options.count("data") ? line.options["data"] : gameFolder)
        , palette_(line.options.count("palette") ? line.options["palette"] : folder_ + "/defaut.bmp")
        , reading_(readingOf(line.flags))
    {
        inputs_.add(base_, "the base file");
        inputs_.add(ours_, "our file");
        inputs_.add(theirs_, "their file");
    }

    int run()
    {
        // A base that does not exist is no regular file, so it goes on to readComparedMaps and is
        // told there as an error, not taken for an empty one. A size that cannot be read comes
        // back as the largest number, which is not 0 either.
        std::error_code unknown;
        if (std::filesystem::is_regular_file(base_, unknown) && std::filesystem::file_size(base_, unknown) == 0)
            return mergeWithoutBase();
        ComparedMaps read;
        // The order of this list fixes the indices used from here on: 0 is the base, 1 ours and 2
        // theirs.
        if (const std::string error = readComparedMaps(reading_, {base_, ours_, theirs_}, read); !error.empty())
            return fail(error, errorStatus);
        return read.kind == MapKind::terrain ? mergeTerrains(read) : mergeMaps(read);
    }

private:
    int mergeTerrains(ComparedMaps& read)
    {
        // Must come before the merge. If ours shrank from 10 columns to 8, columns 8 and 9 get the
        // base's values and so count as unchanged on our side, and an edit of theirs there wins
        // without a conflict.
        core::takeHiddenCells(*read.terrains[1], *read.terrains[0]);
        core::takeHiddenCells(*read.terrains[2], *read.terrains[0]);
        const core::TerrainMerge merge = core::mergeTerrains(*read.terrains[0], *read.terrains[1], *read.terrains[2]);
        const core::TerrainMap& result = *merge.result;
        // Tested before the writing, so a refused result leaves the output file as it was, which
        // matters as that is OURS by default.
        if (!core::terrainFitsGrid(result))
            return fail(out_ + ": the merged terrain declares " + sizeText({result.width, result.height}) + " cells, more than the grid of 1001 × 1001",
                errorStatus);
        if (const auto error = core::writeTerrainFile(out_, result))
            return fail(describeWrite(*error), errorStatus);
        // Told after the writing, since out_ must hold the result in this case too. Cells are not
        // listed: the one conflict is the size.
        if (merge.sizeConflict)
            return sizeConflict({read.terrains[0]->width, read.terrains[0]->height}, {read.terrains[1]->width, read.terrains[1]->height},
                {read.terrains[2]->width, read.terrains[2]->height});
        if (merge.conflicts.empty())
            return 0;
        tellConflicts(merge.conflicts.size());
        // Long lists are cut at listedCells, while the heading and printMore are given the full
        // count.
        for (std::size_t i = 0; i < merge.conflicts.size() && i < listedCells; ++i) {
            const core::CellConflict& c = merge.conflicts[i];
            std::printf("%s: %d, %d, %d\n", placeText(c.x, c.y).c_str(), int(c.base), int(c.ours), int(c.theirs));
        }
        printMore(merge.conflicts.size());
        std::vector<core::CellRectangle> outlined;
        const core::CellSize size = core::sizeInGrid(result);
        const DiffMarks marks = conflictMarks(merge.conflicts, size, [](const core::CellConflict& c) { return core::CellPlace{c.x, c.y}; }, outlined);
        const core::CellRectangle shown = shownPart(size, outlined, true);
        // The result is already written, so a picture that fails costs only a message and the
        // status stays 1.
        tellPictureFailure(writeChangePicture(result, named_, marks, shown, {folder_, palette_, pictureSide(shown)}, inputs_, picturePath()));
        return 1;
    }

    // Takes the same steps as mergeTerrains, without hidden cells or a grid to fit: write, then
    // the size conflict, then the cells, then the picture. A change to the order or the statuses
    // belongs in both.
    int mergeMaps(ComparedMaps& read)
    {
        // The leading :: is needed, because inside the class the plain name means this method and
        // not the free function.
        const MapMerge merge = ::mergeMaps(*read.maps[0], *read.maps[1], *read.maps[2]);
        const MAP& result = *merge.result;
        if (const auto error = core::writeFileAtomically(out_, formatMap(result)))
            return fail(describeWrite(*error), errorStatus);
        if (merge.sizeConflict)
            return sizeConflict({read.maps[0]->Cols(), read.maps[0]->Rows()}, {read.maps[1]->Cols(), read.maps[1]->Rows()},
                {read.maps[2]->Cols(), read.maps[2]->Rows()});
        if (merge.conflicts.empty())
            return 0;
        tellConflicts(merge.conflicts.size());
        for (std::size_t i = 0; i < merge.conflicts.size() && i < listedCells; ++i) {
            const MapCellConflict& c = merge.conflicts[i];
            // A cell outside the base map has no base value, and "no cell" is printed in its
            // place. The strings made by valueText live until printf returns, so their c_str
            // pointers hold.
            std::printf("%s: %s, %s, %s\n", placeText(c.column, c.row).c_str(), c.base ? valueText(*c.base).c_str() : "no cell",
                valueText(c.ours).c_str(), valueText(c.theirs).c_str());
        }
        printMore(merge.conflicts.size());
        std::vector<core::CellRectangle> outlined;
        const core::CellSize size = {result.Cols(), result.Rows()};
        const DiffMarks marks = conflictMarks(merge.conflicts, size, [](const MapCellConflict& c) { return core::CellPlace{c.column, c.row}; }, outlined);
        const core::CellRectangle shown = shownPart(size, outlined, true);
        tellPictureFailure(writeChangePicture(result, marks, shown, {folder_, palette_, pictureSide(shown)}, inputs_, picturePath()));
        return 1;
    }

    // A file added on both sides has no base to merge from: ours stays unless theirs is the same.
    int mergeWithoutBase()
    {
        // The files are compared as raw bytes and not parsed, so two files that hold the same
        // cells but are written differently count as different.
        std::string ours, theirs;
        if (const auto error = core::readWholeFile(ours_, ours))
            return fail(describe(*error), errorStatus);
        if (const auto error = core::readWholeFile(theirs_, theirs))
            return fail(describe(*error), errorStatus);
        // Done before the comparison, so out_ holds ours whether or not the sides agree. When out_
        // is ours_ the file is already in place.
        if (out_ != ours_)
            if (const auto error = core::writeFileAtomically(out_, ours))
                return fail(describeWrite(*error), errorStatus);
        if (ours == theirs)
            return 0;
        std::printf("%s: added on both sides differently, with no base to merge from: ours is kept whole\n", named_.c_str());
        return 1;
    }

    int sizeConflict(core::CellSize base, core::CellSize ours, core::CellSize theirs)
    {
        // Uses named_ and not out_, which may be a temporary file when git runs the command.
        std::printf("%s: the size changed on both sides differently (base %s, ours %s, theirs %s): ours is kept whole\n", named_.c_str(),
            sizeText(base).c_str(), sizeText(ours).c_str(), sizeText(theirs).c_str());
        return 1;
    }

    void tellConflicts(std::size_t count)
    {
        // Printed before the picture is made, so the path it names is where the picture is meant
        // to go; tellPictureFailure corrects that if it fails.
        std::printf("%s: %s changed on both sides differently, each keeping ours, drawn in %s (x, y: base, ours, theirs):\n", named_.c_str(),
            core::countOf(count, "cell").c_str(), picturePath().c_str());
    }

    void tellPictureFailure(const std::string& error)
    {
        // The status from fail is dropped on purpose: the callers return 1 for the conflicts
        // either way.
        if (!error.empty())
            fail(error + "; the conflicts are not drawn");
    }

    // "--named maps/a.map" gives maps/a.map.conflicts.png, beside the file in the work tree.
    std::string picturePath() const { return named_ + ".conflicts.png"; }

    // Members are initialised in the order they are declared here, whatever the constructor's list
    // says. ours_ must stay before out_, out_ before named_, and folder_ before palette_, or a
    // default would be copied from a string not yet made.
    std::string base_, ours_, theirs_, out_, named_, folder_, palette_;
    Reading reading_;
    CommandInputs inputs_;
};

} // namespace

// Takes the arguments by value, because it rewrites them before parsing. Only an argument that is
// exactly "-o" is replaced, wherever it stands.
int mergeCommand(std::vector<std::string> arguments, const std::string& gameFolder)
{
    // -o OUT, as merge drivers are commonly given their output, is --output OUT.
    std::replace(arguments.begin(), arguments.end(), std::string("-o"), std::string("--output"));
    CommandLine line = CommandLine::parse(arguments, {"output", "named", "data", "palette"}, {lenientFlag}, gameFolderAlias);
    if (line.help) {
        std::fputs(help, stdout);
        return 0;
    }
    // This count is what lets Merge index the three positional arguments without a test of its
    // own.
    if (!line.error.empty() || line.positional.size() != 3)
        return fail((line.error.empty() ? std::string("merge takes the base file, ours and theirs") : line.error) + "\n" + help, usageStatus);
    return Merge(line, gameFolder).run();
}
