#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// Holds a calculation's messages until its result has been copied out. A message box lets the
// timers of other windows run, and they fill shared records meanwhile, so a calculation works
// on its own record, hands its result on and only then lets its messages be shown.
class HeldMessages {
  public:
    MessageSink Sink() {
        return [this](std::string_view message) { messages_.emplace_back(message); };
    }
    const std::vector<std::string>& Messages() const { return messages_; }
    // Reports every held message to `sink`, in order, and forgets them.
    void Release(const MessageSink& sink) {
        std::vector<std::string> messages = std::move(messages_);
        messages_.clear();
        for (const std::string& message : messages) {
            Report(sink, message);
        }
    }

  private:
    std::vector<std::string> messages_;
};

}  // namespace nav
