#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "nav/number_text.h"

namespace nmea {

// The name the settings file writes for one value of a choice ("TCP" for a TCP source).
template <typename Kind>
struct KindName {
    Kind kind;
    std::string_view name;
};

// The name of `kind` in the table; the first one's when the table does not hold it.
template <typename Kind, std::size_t N>
constexpr std::string_view NameOfKind(const std::array<KindName<Kind>, N>& names, Kind kind) {
    for (const KindName<Kind>& entry : names) {
        if (entry.kind == kind) {
            return entry.name;
        }
    }
    return names[0].name;
}

// The kind the name stands for, the case of its letters aside, or none for an unknown name.
template <typename Kind, std::size_t N>
std::optional<Kind> KindOfName(const std::array<KindName<Kind>, N>& names, std::string_view name) {
    for (const KindName<Kind>& entry : names) {
        if (nav::SameLetters(entry.name, name)) {
            return entry.kind;
        }
    }
    return std::nullopt;
}

}  // namespace nmea
