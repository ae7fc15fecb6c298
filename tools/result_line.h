#pragma once

#include <string>
#include <vector>

#include "nav/message_sink.h"
#include "tools/json_writer.h"
#include "tools/output_buffer.h"

namespace tools {

// Collects what a calculation would have shown in message boxes, in order.
struct MessageLog {
    std::vector<std::string> messages;

    nav::MessageSink Sink() {
        return [this](std::string_view message) { messages.emplace_back(message); };
    }

    // The member "messages": an array of the collected texts.
    void Write(JsonWriter& json) const;
};

// One line: the two results of a calculation, then the messages it would have shown.
void WriteResult(OutputBuffer& out, JsonName first, float firstValue, JsonName second,
                 float secondValue, const MessageLog& log);

}  // namespace tools
