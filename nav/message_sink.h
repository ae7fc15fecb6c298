#pragma once

#include <functional>
#include <string_view>

namespace nav {

// Receives the messages a core operation wants the user to see ("Wrong value in latitude
// detected"). The windows show each with a beep and an OK box; the tool collects them. The core
// never talks to the user itself. An empty sink drops the messages.
using MessageSink = std::function<void(std::string_view message)>;

inline void Report(const MessageSink& sink, std::string_view message) {
    if (sink) {
        sink(message);
    }
}

}  // namespace nav
