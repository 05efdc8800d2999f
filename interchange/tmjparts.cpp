#include "tmjparts.h"

#include "jsonmembers.h"
#include "layerdata.h"

#include <rapidjson/reader.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace interchange {

namespace {

// Where a value of the document lands: in a member of the part being read, or nowhere.
enum class Part { root, tilesetList, tileset, tileList, tile, layerList, layer, chunkList, chunk, data, skipped };

// Layers nest two levels a group, within the groups' own limit; nothing else we read
// nests as deep.
constexpr std::size_t maxNesting = 4 * std::size_t(maxGroupDepth) + 16;

template <std::size_t count>
bool isOneOf(const std::string& key, const std::array<const char*, count>& names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* name) { return key == name; });
}

constexpr std::array rootMembers{"width", "height", "tilewidth", "tileheight", "infinite", "orientation"};
constexpr std::array tilesetMembers{"firstgid", "source", "name", "image", "tilewidth", "tileheight", "tilecount", "columns",
    "imagewidth", "imageheight", "margin", "spacing"};
constexpr std::array layerMembers{"type", "name", "width", "height", "encoding", "compression"};
constexpr std::array chunkMembers{"x", "y", "width", "height"};

// A document held in a std::string, for RapidJSON: the string's terminating NUL lets
// Peek look at the byte under its place unchecked, and only Take stops at the end. A NUL
// byte inside ends the text there, as it does for nlohmann-json, which the writers use.
class TerminatedText {
public:
    using Ch = char;

    TerminatedText(const std::string& bytes, std::size_t from)
        : begin_(bytes.data())
        , at_(bytes.data() + from)
        , end_(bytes.data() + bytes.size())
    {
    }

    Ch Peek() const { return *at_; }
    Ch Take() { return at_ == end_ ? '\0' : *at_++; }
    std::size_t Tell() const { return std::size_t(at_ - begin_); }

    // Reading in place is not asked for.
    Ch* PutBegin() { return nullptr; }
    void Put(Ch) {}
    void Flush() {}
    std::size_t PutEnd(Ch*) { return 0; }

private:
    const char* const begin_;
    const char* at_;
    const char* const end_;
};

// RapidJSON validates the UTF-8 it reads, but writes an escaped low surrogate without
// its high one (\uDC00 to \uDFFF) as its three bytes, ED B0 80 to ED BF BF, which are no
// UTF-8. Only such an escape can put them in a string read.
bool holdsLoneSurrogate(const char* text, std::size_t length)
{
    const char* const end = text + length;
    for (const char* at = text; (at = static_cast<const char*>(std::memchr(at, '\xED', std::size_t(end - at)))) && end - at > 1; ++at)
        if (static_cast<unsigned char>(at[1]) >= 0xA0)
            return true;
    return false;
}

// Fills TmjParts from the events of RapidJSON's reader.
class PartsGatherer {
public:
    PartsGatherer(bool tilesetOnly, TmjParts& parts)
        : tilesetOnly_(tilesetOnly)
        , parts_(parts)
    {
    }

    const std::string& error() const { return error_; }
    // Whether a string turned out not to be JSON after the reader took it.
    bool malformed() const { return malformed_; }

    bool Null() { return scalar(Json()); }
    bool Bool(bool value) { return scalar(Json(value)); }
    bool Int(int value) { return scalar(Json(value)); }
    bool Int64(std::int64_t value) { return scalar(Json(value)); }
    bool Uint(unsigned value)
    {
        // The gids of a layer's data, by far the most values of a map, go straight to it.
        if (!frames_.empty() && frames_.back().part == Part::data)
            return addGid(std::uint32_t(value));
        return scalar(Json(value));
    }
    bool Uint64(std::uint64_t value) { return scalar(Json(value)); }
    bool Double(double value) { return scalar(Json(value)); }
    // Numbers are not asked for as text.
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return false; }

    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        if (holdsLoneSurrogate(text, length))
            return refuseAsMalformed();
        return scalar(Json(std::string(text, length)));
    }

    bool Key(const char* name, rapidjson::SizeType length, bool)
    {
        if (holdsLoneSurrogate(name, length))
            return refuseAsMalformed();
        frames_.back().key.assign(name, length);
        return true;
    }

    bool StartObject() { return open(true); }
    bool StartArray() { return open(false); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    struct Frame {
        Part part;
        std::string key;
    };

    bool refuse(std::string reason)
    {
        error_ = std::move(reason);
        return false;
    }

    bool refuseAsMalformed()
    {
        malformed_ = true;
        return false;
    }

    TmjLayer& layer() { return openLayers_.back(); }
    // The data being read: the open chunk's, or else the open layer's.
    TmjData& data() { return inChunk_ ? chunk_.data : layer().data; }

    // The scalar members kept for the part at the top, or nothing when it keeps none.
    Json* keptMembers()
    {
        const Frame& frame = frames_.back();
        switch (frame.part) {
        case Part::root:
            return isOneOf(frame.key, rootMembers) ? &parts_.members : nullptr;
        case Part::tileset:
            return isOneOf(frame.key, tilesetMembers) ? &tileset_.members : nullptr;
        case Part::layer:
            return isOneOf(frame.key, layerMembers) ? &layer().members : nullptr;
        case Part::chunk:
            return isOneOf(frame.key, chunkMembers) ? &chunk_.members : nullptr;
        default:
            return nullptr;
        }
    }

    bool scalar(Json value)
    {
        if (frames_.empty())
            return refuse("it is no JSON object");
        const Frame& frame = frames_.back();
        if (Json* members = keptMembers()) {
            (*members)[frame.key] = std::move(value);
            return true;
        }
        if (frame.part == Part::tile) {
            noteTileMember(frame.key, value);
            return true;
        }
        if ((frame.part == Part::layer || frame.part == Part::chunk) && frame.key == "data") {
            data().kind = value.is_string() ? TmjData::Kind::text : TmjData::Kind::other;
            if (value.is_string())
                data().text = std::move(value.get_ref<std::string&>());
            return true;
        }
        switch (frame.part) {
        case Part::tilesetList:
            return refuse("it has a tileset that is no object");
        case Part::layerList:
            return refuse("it has a layer that is no object");
        case Part::chunkList:
            noteChunkProblem("it has a chunk that is no object");
            return true;
        case Part::data:
            return addOther(value);
        default:
            return true;
        }
    }

    // A value of a layer's data that is no tile number: the data is then kept as that.
    bool addOther(const Json& value)
    {
        TmjData& into = data();
        if (into.kind == TmjData::Kind::gids) {
            into.kind = TmjData::Kind::notTile;
            into.text = value.dump().substr(0, 24);
        }
        return true;
    }

    bool addGid(std::uint32_t gid)
    {
        TmjData& into = inChunk_ ? chunk_.data : openLayers_.back().data;
        if (into.kind != TmjData::Kind::gids)
            return true;
        std::vector<std::uint32_t>& gids = openLayers_.back().gids;
        if (gids.size() - into.from == maxLayerGids)
            return refuse("a layer's data holds more than the " + std::to_string(maxLayerGids) + " tiles of the largest terrain");
        if (++gidsKept_ > maxMapGids)
            return refuse(mapGidsRefusal(gidsKept_));
        gids.push_back(gid);
        return true;
    }

    // A tileset's tile is one of a collection of images when it has an "image" of its own.
    void noteTileMember(const std::string& key, const Json& value)
    {
        if (key == "id" && value.is_number_unsigned() && value.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max())
            tile_.id = value.get<std::uint32_t>();
        else if (key == "image")
            tile_.hasImage = value.is_string() && !value.get_ref<const std::string&>().empty();
    }

    void noteChunkProblem(std::string problem)
    {
        if (layer().chunkProblem.empty())
            layer().chunkProblem = std::move(problem);
    }

    // The part that a container opened in the part at the top is read as.
    Part partOfContainer(bool isObject)
    {
        const Frame& frame = frames_.back();
        if (Json* members = keptMembers()) {
            // A container where a scalar belongs: kept empty, so that messages can show it.
            (*members)[frame.key] = isObject ? Json::object() : Json::array();
            return Part::skipped;
        }
        switch (frame.part) {
        case Part::root:
            return isObject ? Part::skipped : frame.key == "tilesets" ? Part::tilesetList : frame.key == "layers" ? Part::layerList : Part::skipped;
        case Part::layer:
            if (frame.key == "data") {
                data() = {isObject ? TmjData::Kind::other : TmjData::Kind::gids, {}, layer().gids.size(), 0};
                return isObject ? Part::skipped : Part::data;
            }
            if (isObject)
                return Part::skipped;
            if (frame.key == "chunks") {
                layer().hasChunks = true;
                return Part::chunkList;
            }
            return frame.key == "layers" ? Part::layerList : Part::skipped;
        case Part::chunk:
            if (frame.key != "data")
                return Part::skipped;
            data() = {isObject ? TmjData::Kind::other : TmjData::Kind::gids, {}, layer().gids.size(), 0};
            return isObject ? Part::skipped : Part::data;
        case Part::tilesetList:
            return isObject ? Part::tileset : Part::skipped;
        case Part::tileset:
            return !isObject && frame.key == "tiles" ? Part::tileList : Part::skipped;
        case Part::tileList:
            return isObject ? Part::tile : Part::skipped;
        case Part::layerList:
            return isObject ? Part::layer : Part::skipped;
        case Part::chunkList:
            if (!isObject)
                noteChunkProblem("it has a chunk that is no object");
            return isObject ? Part::chunk : Part::skipped;
        case Part::data:
            if (data().kind == TmjData::Kind::gids)
                data() = {TmjData::Kind::notTile, isObject ? "{...}" : "[...]", data().from, 0};
            return Part::skipped;
        default:
            return Part::skipped;
        }
    }

    bool open(bool isObject)
    {
        if (frames_.empty()) {
            if (!isObject)
                return refuse("it is no JSON object");
            frames_.push_back({tilesetOnly_ ? Part::tileset : Part::root, {}});
            tileset_ = {};
            return true;
        }
        if (frames_.size() == maxNesting)
            return refuse("it nests more than " + std::to_string(maxNesting) + " levels deep");
        const Part part = partOfContainer(isObject);
        switch (part) {
        case Part::layerList:
            // A group's list is as deep as the layers around it.
            if (openLayers_.size() > std::size_t(maxGroupDepth))
                return refuse(groupDepthRefusal());
            break;
        case Part::tileset:
            if (parts_.tilesets.size() == maxMapTilesets)
                return refuse("it has more than " + std::to_string(maxMapTilesets) + " tilesets");
            tileset_ = {};
            break;
        case Part::tile:
            tile_ = {};
            break;
        case Part::layer:
            openLayers_.emplace_back();
            layerStarts_.push_back(parts_.layers.size());
            break;
        case Part::chunk:
            chunk_ = {};
            inChunk_ = true;
            break;
        default:
            break;
        }
        frames_.push_back({part, {}});
        return true;
    }

    bool close()
    {
        const Part part = frames_.back().part;
        frames_.pop_back();
        switch (part) {
        case Part::tileset:
            parts_.tilesets.push_back(std::move(tileset_));
            return true;
        case Part::tile:
            if (tile_.id && tile_.hasImage)
                tileset_.imageTileIds.push_back(*tile_.id);
            return true;
        case Part::layer:
            return closeLayer();
        case Part::chunk:
            closeChunk();
            return true;
        case Part::data:
            data().count = layer().gids.size() - data().from;
            return true;
        default:
            return true;
        }
    }

    bool closeLayer()
    {
        const std::string type = textOf(layer().members, "type");
        // Layers inside a layer that is no group are not the map's.
        if (type != "group")
            parts_.layers.resize(layerStarts_.back());
        if (type == "tilelayer") {
            if (parts_.layers.size() == maxMapTileLayers)
                return refuse("it has more than " + std::to_string(maxMapTileLayers) + " tile layers");
            parts_.layers.push_back(std::move(layer()));
        }
        openLayers_.pop_back();
        layerStarts_.pop_back();
        return true;
    }

    void closeChunk()
    {
        inChunk_ = false;
        std::int32_t x = 0, y = 0, width = 0, height = 0;
        std::string error;
        if (!readNumber(chunk_.members, "x", x, error) || !readNumber(chunk_.members, "y", y, error)
            || !readNumber(chunk_.members, "width", width, error) || !readNumber(chunk_.members, "height", height, error))
            return noteChunkProblem("a chunk: " + error);
        if (!layer().chunkProblem.empty())
            return;
        // Chunks of more cells than a layer can hold are refused when they are met, so
        // that no more of them is kept.
        layer().chunkCells += std::uint64_t(std::max(width, 0)) * std::uint64_t(std::max(height, 0));
        if (layer().chunkCells > maxLayerGids)
            return noteChunkProblem("its chunks hold more than the " + std::to_string(maxLayerGids) + " cells of the largest terrain");
        layer().chunks.push_back({{x, y, width, height}, std::move(chunk_.data)});
    }

    // A chunk being read: its members, then its place.
    struct OpenChunk {
        Json members = Json::object();
        TmjData data;
    };

    const bool tilesetOnly_;
    TmjParts& parts_;
    std::string error_;
    bool malformed_ = false;
    std::vector<Frame> frames_;
    TmjTileset tileset_;
    // The tileset's tile being read.
    struct {
        std::optional<std::uint32_t> id;
        bool hasImage = false;
    } tile_;
    std::vector<TmjLayer> openLayers_;
    std::vector<std::size_t> layerStarts_;
    OpenChunk chunk_;
    bool inChunk_ = false;
    std::size_t gidsKept_ = 0;
};

} // namespace

std::string gatherTmjParts(const std::string& bytes, bool tilesetOnly, TmjParts& parts)
{
    parts = {};
    PartsGatherer gatherer(tilesetOnly, parts);
    // A UTF-8 byte-order mark may stand before the document; RapidJSON does not skip it.
    TerminatedText text(bytes, std::string_view(bytes).starts_with("\xEF\xBB\xBF") ? 3 : 0);
    // Iterative, so that the depth of the document costs no stack; the gatherer refuses
    // nesting past its limit, as it does layers, tilesets and gids. Doubles, which only
    // messages quote, are read the fast way: the exact one of this version (1.1.0) counts
    // the leading zero bits of a zero significand ("0e64"), which is undefined.
    constexpr unsigned flags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;
    rapidjson::Reader reader;
    const rapidjson::ParseResult read = reader.Parse<flags>(text, gatherer);
    if (gatherer.malformed() || (!read && read.Code() != rapidjson::kParseErrorTermination))
        return "it is not well-formed JSON";
    return gatherer.error();
}

} // namespace interchange
