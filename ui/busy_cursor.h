#pragma once

#include <QCursor>
#include <QGuiApplication>

#include <string>
#include <string_view>
#include <vector>

#include "nav/message_sink.h"

namespace ui {

// The hourglass pointer over the whole program while a long command runs.
class BusyCursor {
  public:
    BusyCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Runs a long operation under the hourglass and passes its messages to `sink` after it, with the
// normal pointer back, so that no message box waits under the hourglass.
template <typename Operation>
void RunBusy(const nav::MessageSink& sink, Operation operation) {
    std::vector<std::string> messages;
    {
        BusyCursor busy;
        operation(
            nav::MessageSink([&messages](std::string_view text) { messages.emplace_back(text); }));
    }
    for (const std::string& text : messages) {
        nav::Report(sink, text);
    }
}

}  // namespace ui
