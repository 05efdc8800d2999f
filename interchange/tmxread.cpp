/*
 * Reads a TMX map or a TSX tileset in one pass, driven by expat's callbacks. A stack of open
 * elements gives each new element its meaning from its parent; start handlers check attributes and
 * fill the map or tileset, while text and <tile> gids collect in buffers shared by the layers. The
 * buffers are turned into a layer's gids when its <data> ends, since only then are all the chunks
 * of an infinite layer known. The first refusal is stored and stops the parser, and later
 * callbacks do nothing to the result. The parse functions return that reason, or an empty string
 * on success.
 */
#include "tmxread.h"

#include "chunks.h"
#include "layerdata.h"
#include "quotedtext.h"

#include <expat.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

namespace interchange {

namespace {

// Elements nest one level a group, within the groups' own limit; nothing else we read
// nests as deep.
constexpr std::size_t maxNesting = 2 * std::size_t(maxGroupDepth) + 16;

// The attributes of an element as expat gives them: name, value, ..., null.
class Attributes {
public:
    // Keeps expat's pointers without copying, so an object is good only during the callback that
    // made it.
    Attributes(const char* element, const char** list)
        : element_(element)
        , list_(list)
    {
    }

    // Gives null for an absent attribute, which callers tell apart from an empty one; the text
    // found belongs to expat.
    const char* value(const char* name) const
    {
        for (const char** at = list_; *at; at += 2)
            if (std::strcmp(*at, name) == 0)
                return at[1];
        return nullptr;
    }

    // Here an absent attribute and an empty one look the same.
    std::string text(const char* name) const
    {
        const char* found = value(name);
        return found ? found : "";
    }

    // A whole-number attribute; an absent one gives `fallback`, a malformed one an error.
    template <typename Number>
    bool number(const char* name, Number& value, std::string& error, std::optional<Number> fallback = {}) const
    {
        // `this->` is needed because the parameter `value` hides the method.
        const char* found = this->value(name);
        if (!found) {
            if (fallback) {
                value = *fallback;
                return true;
            }
            error = std::string("<") + element_ + "> has no " + name;
            return false;
        }
        const std::string_view text = found;
        // from_chars skips no spaces and stops at the first character that does not fit. "12px"
        // stores 12 and succeeds with `end` at the p, so the end is checked too; 4294967296 fails
        // by its status for a 32-bit type.
        const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (status != std::errc() || end != text.data() + text.size()) {
            error = std::string("<") + element_ + "> has " + name + "=" + core::quotedText(text) + ", no whole number of 32 bits";
            return false;
        }
        return true;
    }

private:
    const char* element_;
    const char** list_;
};

// Takes no image size: in XML that stands on the <image> element, which startImage reads.
std::string readTilesetAttributes(const Attributes& attributes, TiledTileset& tileset)
{
    std::string error;
    // Read before the numbers, so that a message about them can quote the name.
    tileset.name = attributes.text("name");
    if (!attributes.number("tilewidth", tileset.tileWidth, error, {0}) || !attributes.number("tileheight", tileset.tileHeight, error, {0})
        || !attributes.number("tilecount", tileset.tileCount, error, {0}) || !attributes.number("columns", tileset.columns, error, {0})
        || !attributes.number("margin", tileset.margin, error, {0}) || !attributes.number("spacing", tileset.spacing, error, {0}))
        return error;
    return {};
}

// What an open element is to the reader; everything it does not read is `other`.
enum class Element { map, tileset, image, tilesetTile, tileImage, group, layer, data, chunk, tile, other };

// A chunk of an infinite layer as read: its place, and where its text and its <tile>
// gids begin among those of all the layer's chunks; they are decoded once every chunk
// is placed.
struct ReadChunk {
    // No ends are kept, as a chunk ends where the next begins and the last one at the end of the
    // buffer. With two chunks of 256 <tile> elements, `from` is 0 and then 256.
    ChunkPlace place;
    std::size_t textFrom = 0;
    std::size_t from = 0;
};

// Reads a TMX map or a TSX tileset as expat streams its elements past: only the
// elements the reader takes are kept, and nesting, layers, tilesets and cells are
// refused as they are met.
class TmxReader {
public:
    // One of the two is given and the other is null: a map makes <map> the expected root, a
    // tileset <tileset>.
    TmxReader(TiledMap* map, TiledTileset* tileset)
        : map_(map)
        , tileset_(tileset)
    {
    }

    // When `release` is given, `bytes` points into that string and must not be used once it is
    // emptied.
    std::string parse(const char* bytes, std::size_t size, std::string* release)
    {
        // The smart pointer frees the parser on every return; parser_ only borrows it, so that
        // refuse() can stop it during the parse.
        const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr), XML_ParserFree);
        parser_ = parser.get();
        // This pointer comes back as the first argument of the static callbacks, which is how they
        // reach the reader.
        XML_SetUserData(parser_, this);
        XML_SetElementHandler(parser_, &TmxReader::onStart, &TmxReader::onEnd);
        XML_SetCharacterDataHandler(parser_, &TmxReader::onText);
        // Called at a declaration, before the entity can be used in the document, so nothing is
        // ever expanded from it.
        XML_SetEntityDeclHandler(parser_, &TmxReader::onEntity);
        // Expat parses from a buffer of its own: the bytes are copied once, and the
        // caller's copy can go before the parse.
        if (size > 0) {
            // Expat takes the length as an int. A larger size gets no buffer, and so ends in the
            // same refusal as a failed allocation.
            void* buffer = size > std::size_t(std::numeric_limits<int>::max()) ? nullptr : XML_GetBuffer(parser_, int(size));
            if (!buffer)
                return "it is too large to read as XML";
            std::memcpy(buffer, bytes, size);
        }
        // No text is longer than the document: reserved whole, it never moves as it
        // grows, and only the pages it fills are taken.
        text_.reserve(size);
        // Swapping with a temporary gives the memory back at once, which clear() need not do.
        if (release)
            std::string().swap(*release);
        // The whole document goes in as one final piece. A refusal makes expat report an error as
        // well, so our own reason is looked at first; otherwise the message would only tell of an
        // aborted parse.
        if (XML_ParseBuffer(parser_, int(size), XML_TRUE) == XML_STATUS_OK || !error_.empty())
            return error_;
        return "it is not well-formed XML (" + std::string(XML_ErrorString(XML_GetErrorCode(parser_))) + " at byte "
            + std::to_string(XML_GetCurrentByteIndex(parser_)) + ")";
    }

private:
    static void onStart(void* reader, const char* name, const char** attributes)
    {
        static_cast<TmxReader*>(reader)->start(name, Attributes(name, attributes));
    }
    static void onEnd(void* reader, const char*) { static_cast<TmxReader*>(reader)->end(); }
    // Expat may deliver one run of text in several pieces, hence the appending.
    static void onText(void* reader, const char* text, int length)
    {
        if (static_cast<TmxReader*>(reader)->keepsText())
            static_cast<TmxReader*>(reader)->text_.append(text, std::size_t(length));
    }
    static void onEntity(void* reader, const char*, int, const char*, int, const char*, const char*, const char*, const char*)
    {
        static_cast<TmxReader*>(reader)->refuse("it declares XML entities, which no map needs");
    }

    // Keeps the first reason, as later ones may only follow from it. XML_FALSE makes the stop
    // final rather than a pause.
    void refuse(std::string reason)
    {
        if (error_.empty())
            error_ = std::move(reason);
        XML_StopParser(parser_, XML_FALSE);
    }
    // Names the last layer, so it may be called only once that layer has been added to the map.
    void refuseInLayer(const std::string& reason) { refuse("layer " + core::quotedText(layer().name) + ": " + reason); }

    TiledLayer& layer() { return map_->layers.back(); }
    // In an infinite map only text directly inside a <chunk> counts. The line breaks between
    // chunks belong to <data> and would otherwise get into the text that is decoded.
    bool keepsText() const { return !open_.empty() && open_.back() == (map_ && map_->infinite ? Element::chunk : Element::data) && encoded_; }
    const char* root() const { return map_ ? "map" : "tileset"; }
    Element parent() const { return open_.empty() ? Element::other : open_.back(); }

    // Expat may still report elements after a refusal stops it; they are ignored.
    void start(std::string_view name, const Attributes& attributes)
    {
        if (!error_.empty())
            return;
        // Tested before the push, so the stack never grows past the limit.
        if (open_.size() == maxNesting)
            return refuse("its elements nest more than " + std::to_string(maxNesting) + " deep");
        // elementOf takes the first element for the root without looking at its name, so the name
        // is checked here.
        if (open_.empty() && name != root())
            return refuse("its root element is not <" + std::string(root()) + ">");
        // Must come before the push, because elementOf finds the parent at the top of the stack.
        const Element element = elementOf(name);
        // Elements that are not read are pushed as well, so that end() can pop one for each
        // closing tag.
        open_.push_back(element);
        switch (element) {
        case Element::map:
            return startMap(attributes);
        case Element::tileset:
            return startTileset(attributes);
        case Element::image:
            return startImage(attributes);
        // Counted apart from the nesting limit, which leaves room for elements other than groups.
        case Element::group:
            if (++groups_ > maxGroupDepth)
                refuse(groupDepthRefusal());
            return;
        case Element::layer:
            return startLayer(attributes);
        case Element::data:
            return startData(attributes);
        case Element::chunk:
            return startChunk(attributes);
        case Element::tile:
            return addTile(attributes);
        case Element::tilesetTile:
            return startTilesetTile(attributes);
        case Element::tileImage:
            // Clearing the id after its first <image> keeps a second one in the same tile from
            // recording it twice.
            if (tileId_)
                imageTileIds_.push_back(*tileId_);
            tileId_.reset();
            return;
        case Element::other:
            return;
        }
    }

    // Which element `name` is where it is met: outside its place, an element is `other`.
    Element elementOf(std::string_view name) const
    {
        // Nothing below accepts `other` as a parent, so everything inside an element that is not
        // read is passed over too.
        const Element above = parent();
        if (open_.empty())
            return map_ ? Element::map : Element::tileset;
        if (name == "tileset" && above == Element::map)
            return Element::tileset;
        // Only a tileset's first <image> is taken, and none of an external one, for which
        // startTileset sets the flag beforehand.
        if (name == "image" && above == Element::tileset && !imageRead_)
            return Element::image;
        // A TSX file has no map and its tiles are read; in a map, those of a tileset with a source
        // are not.
        if (name == "tile" && above == Element::tileset && !(map_ && !map_->tilesets.back().source.empty()))
            return Element::tilesetTile;
        if (name == "image" && above == Element::tilesetTile)
            return Element::tileImage;
        if ((name == "group" || name == "layer") && (above == Element::map || above == Element::group))
            return name == "group" ? Element::group : Element::layer;
        if (name == "data" && above == Element::layer && !dataRead_)
            return Element::data;
        // The parent is tested before map_ is used: <data> is recognised only in a layer and a
        // layer only in a map, so the pointer is not null here.
        if (name == "chunk" && above == Element::data && map_->infinite)
            return Element::chunk;
        // With an encoding the gids come from the text, and <tile> elements are ignored. In an
        // infinite map they count only inside a chunk.
        if (name == "tile" && !encoded_ && (above == Element::chunk || (above == Element::data && !map_->infinite)))
            return Element::tile;
        return Element::other;
    }

    // Runs before the layers are met, which matters because `infinite` decides how each of them is
    // read.
    void startMap(const Attributes& attributes)
    {
        std::string error;
        int infinite = 0;
        if (!attributes.number("width", map_->width, error) || !attributes.number("height", map_->height, error)
            || !attributes.number("tilewidth", map_->tileWidth, error, {0}) || !attributes.number("tileheight", map_->tileHeight, error, {0})
            || !attributes.number("infinite", infinite, error, {0}))
            return refuse(error);
        // Any number but 0 means infinite; an absent attribute means finite.
        map_->infinite = infinite != 0;
        // Without the attribute the map keeps its default orientation.
        if (const char* orientation = attributes.value("orientation"))
            map_->orientation = orientation;
    }

    void startTileset(const Attributes& attributes)
    {
        // Starts afresh for each tileset, or the image of the one before would hide this one's.
        imageRead_ = false;
        if (!map_) {
            if (std::string error = readTilesetAttributes(attributes, *tileset_); !error.empty())
                refuse(error);
            return;
        }
        // Refused before anything is added, so the map never holds more than the limit.
        if (map_->tilesets.size() == maxMapTilesets)
            return refuse("it has more than " + std::to_string(maxMapTilesets) + " tilesets");
        TiledTileset& tileset = map_->tilesets.emplace_back();
        std::string error;
        if (!attributes.number("firstgid", tileset.firstGid, error))
            return refuse(error);
        tileset.source = attributes.text("source");
        // An external tileset's content is its file's, which the caller reads.
        imageRead_ = !tileset.source.empty();
        if (tileset.source.empty())
            if (error = readTilesetAttributes(attributes, tileset); !error.empty())
                refuse("tileset " + core::quotedText(tileset.name) + ": " + error);
    }

    // A tile of a tileset: one with a picture of its own is a tile of a collection of
    // images, whose id its <image> records.
    void startTilesetTile(const Attributes& attributes)
    {
        std::uint32_t id = 0;
        std::string error;
        // Forgets the tile before, which still has its id when it had no <image>.
        tileId_.reset();
        // No fallback is given, so a tile without an id is refused.
        if (!attributes.number("id", id, error))
            return refuse("tileset " + core::quotedText(tileset().name) + ": " + error);
        tileId_ = id;
    }

    // The collection's ids go to the tileset once it ends.
    void endTileset()
    {
        // The list is shared by all tilesets, so it is handed over and emptied before the next one
        // starts.
        tileset().imageTileIds = imageTileIdsOf(std::move(imageTileIds_));
        imageTileIds_ = {};
    }

    // In a map this is the tileset added last, which is the open one while its element is being
    // read.
    TiledTileset& tileset() { return map_ ? map_->tilesets.back() : *tileset_; }

    void startImage(const Attributes& attributes)
    {
        imageRead_ = true;
        tileset().image = attributes.text("source");
        std::string error;
        if (!attributes.number("width", tileset().imageWidth, error, {0}) || !attributes.number("height", tileset().imageHeight, error, {0}))
            refuse(error);
    }

    void startLayer(const Attributes& attributes)
    {
        // Uses refuse, not refuseInLayer, since this layer is not in the map yet and the message
        // would name the one before.
        if (map_->layers.size() == maxMapTileLayers)
            return refuse("it has more than " + std::to_string(maxMapTileLayers) + " tile layers");
        dataRead_ = false;
        TiledLayer& layer = map_->layers.emplace_back();
        layer.name = attributes.text("name");
        // The size attributes of an infinite layer are not read; placeChunks passes the layer to
        // coverChunks instead.
        if (map_->infinite)
            return;
        std::string error;
        if (!attributes.number("width", layer.width, error) || !attributes.number("height", layer.height, error))
            return refuseInLayer(error);
        // Checked here because addTile and endFiniteData multiply the two sides later without
        // looking at them again.
        if (error = layerSizeRefusal(layer.width, layer.height); !error.empty())
            refuseInLayer(error);
    }

    // Empties the shared buffers, as offsets into them are counted from the start of this data.
    void startData(const Attributes& attributes)
    {
        dataRead_ = true;
        const char* encoding = attributes.value("encoding");
        // A present but empty encoding still counts as one and goes to layerFormatOf; only an
        // absent one means <tile> elements.
        encoded_ = encoding != nullptr;
        text_.clear();
        gids_.clear();
        chunks_.clear();
        chunkCells_ = 0;
        if (encoded_)
            if (std::string error = layerFormatOf(encoding, attributes.text("compression"), encoding_, compression_); !error.empty())
                refuseInLayer(error);
    }

    void startChunk(const Attributes& attributes)
    {
        std::int32_t x = 0, y = 0, width = 0, height = 0;
        std::string error;
        if (!attributes.number("x", x, error) || !attributes.number("y", y, error) || !attributes.number("width", width, error)
            || !attributes.number("height", height, error))
            return refuseInLayer(error);
        // Chunks of more cells than a layer can hold are refused when they are met, so
        // that no more of them is kept.
        chunkCells_ += std::uint64_t(std::max(width, 0)) * std::uint64_t(std::max(height, 0));
        // The sum is in 64 bits, as a chunk of 65536 by 65536 alone has 4294967296 cells, one more
        // than 32 bits can hold. A negative side adds nothing to it.
        if (chunkCells_ > maxLayerGids)
            return refuseInLayer("its chunks hold more than the " + std::to_string(maxLayerGids) + " cells of the largest terrain");
        // The buffer sizes are taken before any content of this chunk arrives, so they mark where
        // it begins.
        chunks_.push_back({{x, y, width, height}, text_.size(), gids_.size()});
    }

    void addTile(const Attributes& attributes)
    {
        // A <tile> in an infinite map is recognised only inside a chunk, so there is a last chunk
        // to look at.
        const std::size_t cells = map_->infinite ? std::size_t(chunks_.back().place.width * chunks_.back().place.height)
                                                 : std::size_t(layer().width) * std::size_t(layer().height);
        // Tested before the gid is added. For a chunk of 2 by 2 that begins at 4, the buffer may
        // grow to 8; at the next <tile> 8 - 4 equals 4 and it is refused.
        if (gids_.size() - (map_->infinite ? chunks_.back().from : 0) == cells)
            return refuseInLayer("its <tile> elements are more than its " + std::to_string(cells) + " cells");
        std::uint32_t gid = 0;
        std::string error;
        // A <tile> without a gid gives 0, which in TMX is an empty cell.
        if (!attributes.number("gid", gid, error, {0u}))
            return refuseInLayer(error);
        gids_.push_back(gid);
    }

    void end()
    {
        if (!error_.empty())
            return;
        // The stack cannot be empty: without a refusal, each closing element was pushed by
        // start().
        const Element element = open_.back();
        open_.pop_back();
        switch (element) {
        case Element::tileset:
            return endTileset();
        case Element::group:
            --groups_;
            return;
        case Element::layer:
            return endLayer();
        case Element::data:
            // An infinite layer's chunks are all handled here rather than as each one ends,
            // because coverChunks needs every place first.
            return map_->infinite ? placeChunks() : endFiniteData();
        case Element::chunk:
            return;
        default:
            return;
        }
    }

    // The gids go straight into the layer, whose size startLayer has already checked.
    void endFiniteData()
    {
        const std::size_t count = std::size_t(layer().width) * std::size_t(layer().height);
        std::string error = gidsOf(text_, 0, gids_.size(), count, layer().gids);
        // The buffers are emptied on failure too, before the refusal is made.
        text_.clear();
        gids_ = {};
        if (!error.empty())
            refuseInLayer(error);
    }

    // The `count` gids of a data or chunk: decoded from its text, or its <tile> elements'.
    std::string gidsOf(std::string_view text, std::size_t from, std::size_t tiles, std::size_t count, std::vector<std::uint32_t>& gids)
    {
        // `text` is used only with an encoding, and `from` and `tiles` only without one, so
        // callers pass both.
        if (encoded_)
            return decodeLayerData(text, encoding_, compression_, count, gids);
        // addTile has already stopped a surplus, so this catches too few: 5 elements for 6 cells
        // are refused, not filled up.
        if (tiles != count)
            return "it has " + std::to_string(tiles) + " <tile> elements for its " + std::to_string(count) + " cells";
        gids.assign(gids_.begin() + std::ptrdiff_t(from), gids_.begin() + std::ptrdiff_t(from + count));
        return {};
    }

    void placeChunks()
    {
        std::vector<ChunkPlace> places;
        places.reserve(chunks_.size());
        for (const ReadChunk& chunk : chunks_)
            places.push_back(chunk.place);
        // Comes before any placing, so a refused arrangement costs no decoding.
        if (std::string error = coverChunks(places, layer()); !error.empty())
            return refuseInLayer(error);
        // One buffer is reused, since placeChunk has dealt with its gids before the next chunk is
        // read.
        std::vector<std::uint32_t> gids;
        for (std::size_t i = 0; i < chunks_.size(); ++i) {
            const ReadChunk& chunk = chunks_[i];
            const bool last = i + 1 == chunks_.size();
            // With chunks that begin at 0 and 256 and 512 gids in all, the first has 256 - 0 and
            // the last 512 - 256.
            const std::size_t tiles = (last ? gids_.size() : chunks_[i + 1].from) - chunk.from;
            // A view into the shared text, so it must not outlive the clearing below.
            const std::string_view text = std::string_view(text_).substr(chunk.textFrom, (last ? text_.size() : chunks_[i + 1].textFrom) - chunk.textFrom);
            if (std::string error = gidsOf(text, chunk.from, tiles, std::size_t(chunk.place.width * chunk.place.height), gids);
                !error.empty())
                return refuseInLayer("its chunk at (" + std::to_string(chunk.place.x) + ", " + std::to_string(chunk.place.y) + "): " + error);
            placeChunk(chunk.place, gids, layer());
        }
        chunks_ = {};
        gids_ = {};
        text_.clear();
    }

    void endLayer()
    {
        // An empty <data> sets the flag as well, so this message is only for a layer that has
        // none.
        if (!dataRead_)
            return refuseInLayer("it has no <data>");
        // A running total over the map: layers that each keep to their own limit can still be too
        // many cells together.
        gidsRead_ += layer().gids.size();
        if (std::string error = mapGidsRefusal(gidsRead_); !error.empty())
            refuse(error);
    }

    TiledMap* map_;
    TiledTileset* tileset_;
    XML_Parser parser_ = nullptr;
    // Once this is not empty, start() and end() ignore what expat still reports.
    std::string error_;
    // The elements from the root down to the current one, `other` included.
    std::vector<Element> open_;
    int groups_ = 0;
    // Set after a tileset's first <image>, and from the start for an external tileset.
    bool imageRead_ = false;
    bool dataRead_ = false;
    // Whether the current data has an encoding; it chooses between text_ and gids_ as the source.
    bool encoded_ = false;
    LayerEncoding encoding_{};
    LayerCompression compression_{};
    // The text of the data being read: of all its chunks, one after another.
    std::string text_;
    // The <tile> gids of the data being read, and its chunks.
    std::vector<std::uint32_t> gids_;
    std::vector<ReadChunk> chunks_;
    std::uint64_t chunkCells_ = 0;
    std::size_t gidsRead_ = 0;
    // The tileset tile being read, until its <image>, and the collection's ids so far.
    std::optional<std::uint32_t> tileId_;
    std::vector<std::uint32_t> imageTileIds_;
};

// Clears the map first; after a failure it keeps what was read before the refusal.
std::string parseMap(const char* bytes, std::size_t size, std::string* release, TiledMap& map)
{
    map = {};
    TmxReader reader(&map, nullptr);
    return reader.parse(bytes, size, release);
}

} // namespace

std::string parseTmx(std::string_view bytes, TiledMap& map)
{
    return parseMap(bytes.data(), bytes.size(), nullptr, map);
}

// `bytes` is emptied before the parse, so it is gone even when the document is then refused. It
// stays intact only when no buffer could be had for it.
std::string parseTmxInPlace(std::string& bytes, TiledMap& map)
{
    return parseMap(bytes.data(), bytes.size(), &bytes, map);
}

// Does not reset `tileset`, so its first gid and source stay as the caller set them.
std::string parseTsx(std::string_view bytes, TiledTileset& tileset)
{
    TmxReader reader(nullptr, &tileset);
    return reader.parse(bytes.data(), bytes.size(), nullptr);
}

} // namespace interchange
