// The layer data decoders on any bytes. Base64: what is accepted holds only digits,
// blanks and padding, and any bytes encoded and decoded come back. Layer data: the first
// byte picks the format and the second the number of cells; what is accepted has exactly
// that many gids, and nothing may decompress past them (the fuzzer's memory limit is far
// above a layer of 255 cells but far below what its input could otherwise inflate to).
#include "base64.h"
#include "layerdata.h"
#include "packing.h"
#include "property.h"

#include <cstdint>

using namespace interchange;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (const auto bytes = decodeBase64(input))
        require(input.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/= \t\r\n") == std::string_view::npos
                && bytes->size() <= input.size() * 3 / 4 + 3,
            "only base64 text is accepted, and gives at most 3 bytes for 4 digits");
    const std::string asBytes(input);
    require(decodeBase64(encodeBase64(asBytes)) == asBytes, "any bytes encoded and decoded come back");

    if (size < 2)
        return 0;
    const LayerCompression compressions[] = {LayerCompression::none, LayerCompression::zlib, LayerCompression::gzip, LayerCompression::zstd};
    const bool csv = data[0] & 4;
    const LayerCompression compression = csv ? LayerCompression::none : compressions[data[0] & 3];
    const std::size_t count = data[1];
    const std::string_view text = input.substr(2);
    // Packed data is given as such, in base64, so that the fuzzer reaches the decompressors.
    const std::string packed = csv || compression == LayerCompression::none ? std::string(text) : encodeBase64(std::string(text));
    std::vector<std::uint32_t> gids;
    const std::string error = decodeLayerData(packed, csv ? LayerEncoding::csv : LayerEncoding::base64, compression, count, gids);
    require(!error.empty() || gids.size() == count, "accepted data has a gid for every cell");
    return 0;
}
