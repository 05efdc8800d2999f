// The JSON reader of the maps on any bytes: it takes and refuses what nlohmann-json
// takes and refuses, and tells the same values in the same order.
#include "jsonevents.h"
#include "property.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    require(jsonEventsOf(text) == referenceJsonEventsOf(text), "the JSON reader reads as nlohmann-json reads");
    return 0;
}
