#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

// Storing field texts and labels into strings that already have their capacity, without the
// general assign's overlap handling: the sources are views into the sentence, never into the
// string being written.
namespace nmea {

// out = text. `text` must not view `out`.
inline void AssignText(std::string& out, std::string_view text) {
    out.resize(text.size());
    if (!text.empty()) {
        std::memcpy(out.data(), text.data(), text.size());
    }
}

// out = the parts one after the other. No part may view `out`.
inline void AssignJoined(std::string& out, std::initializer_list<std::string_view> parts) {
    std::size_t total = 0;
    for (std::string_view part : parts) {
        total += part.size();
    }
    out.resize(total);
    char* at = out.data();
    for (std::string_view part : parts) {
        if (!part.empty()) {
            std::memcpy(at, part.data(), part.size());
            at += part.size();
        }
    }
}

}  // namespace nmea
