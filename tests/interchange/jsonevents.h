#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What a JSON text holds, event by event as a line each, then how its reading ended
// ("read", "malformed" or "stopped"): by the JSON reader of the maps, and by
// nlohmann-json, the library the writers use, as the reference it must match. The
// reader is told to stop at event number `stopAt`.
std::string jsonEventsOf(std::string_view text, std::size_t stopAt = SIZE_MAX);
std::string referenceJsonEventsOf(std::string_view text);
