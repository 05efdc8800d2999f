#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace interchange {

// A whole-number member of a JSON object within `Number`; an absent one gives
// `fallback`, a malformed one an error.
template <typename Number>
bool readNumber(const nlohmann::json& object, const char* name, Number& value, std::string& error, std::optional<Number> fallback = {})
{
    const auto member = object.find(name);
    if (member == object.end()) {
        if (fallback) {
            value = *fallback;
            return true;
        }
        error = std::string("it has no \"") + name + "\"";
        return false;
    }
    const bool fits = member->is_number_unsigned() ? member->get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<Number>::max())
        : member->is_number_integer()
        ? member->get<std::int64_t>() >= std::int64_t(std::numeric_limits<Number>::min())
            && member->get<std::int64_t>() <= std::int64_t(std::numeric_limits<Number>::max())
        : false;
    if (!fits) {
        error = std::string("its \"") + name + "\" is " + member->dump().substr(0, 24) + ", no whole number of 32 bits";
        return false;
    }
    value = member->get<Number>();
    return true;
}

// A string member, or nothing for an absent member or one of another kind.
inline std::string textOf(const nlohmann::json& object, const char* name)
{
    const auto member = object.find(name);
    return member != object.end() && member->is_string() ? member->get<std::string>() : std::string();
}

} // namespace interchange
