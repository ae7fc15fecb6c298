/*
 * Collects captured text into sentences and keeps the newest in a fixed number of line slots. Take
 * feeds the assembler, which calls AddLine for a completed sentence.
 */
#include "nmea/message_capture.h"

#include <algorithm>
#include <cmath>

namespace nmea {

// The callback holds this object's address, so the object must not be copied.
MessageCapture::MessageCapture()
    : assembler_([this](std::string_view sentence) { AddLine(sentence); }) {}

void MessageCapture::Reset() {
    assembler_.Reset();
    lineCount_ = 0;
}

void MessageCapture::SetMaxLines(int32_t maxLines) {
    maxLines_ = maxLines;
    // A negative count gives no slots, and AddLine then stores nothing.
    lines_.assign(static_cast<std::size_t>(std::max<int32_t>(0, maxLines)), std::string());
}

void MessageCapture::Take(std::string& captureBuffer) {
    if (captureBuffer.empty()) {
        return;
    }
    assembler_.Append(captureBuffer);
    captureBuffer.clear();
    assembler_.AssembleSentences();
}

void MessageCapture::AddLine(std::string_view line) {
    if (maxLines_ <= 0) {
        return;
    }
    if (lineCount_ < maxLines_) {
        lines_[static_cast<std::size_t>(lineCount_)] = line;
        ++lineCount_;
        return;
    }
    // The oldest line moves to the end, where the new one overwrites it.
    std::rotate(lines_.begin(), lines_.begin() + 1, lines_.end());
    lines_.back() = line;
}

int32_t MaxLinesFor(int areaHeight, int lineHeight) {
    if (lineHeight <= 0) {
        return 0;
    }
    // Height 200 with lines of 16 gives 11.5, rounded to 12.
    return static_cast<int32_t>(std::lround(static_cast<double>(areaHeight) / lineHeight - 1.0));
}

}  // namespace nmea
