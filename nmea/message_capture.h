#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "nmea/assembler.h"

// The all-messages window's lines: the raw sentences captured from the serial port, cut by the
// same rules as the sentence assembly but with an assembly of their own, so that the two never
// mix their half-finished sentences. Newest at the bottom; once the area is full each new
// sentence scrolls the others up by one.
namespace nmea {

class MessageCapture {
  public:
    MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    // The window opens: no line shown yet, no sentence begun.
    void Reset();

    // The area was resized so that `maxLines` lines fit: the stored lines are re-created empty,
    // while LineCount keeps its value.
    void SetMaxLines(int32_t maxLines);

    // Cuts the captured text into sentences, adds each completed one and empties the buffer.
    // A sentence still open at the end is completed by a later call.
    void Take(std::string& captureBuffer);

    // Shows one line: below the others until the area is full, then at the bottom with the
    // others moved up by one. Nothing is shown when not even one line fits.
    void AddLine(std::string_view line);

    // The lines as shown, top to bottom: index 0 to MaxLines - 1.
    const std::vector<std::string>& MessageLines() const { return lines_; }
    int32_t MaxLines() const { return maxLines_; }
    int32_t LineCount() const { return lineCount_; }
    // The sentence being assembled; empty between sentences.
    std::string_view MessageLine() const {
        return assembler_.InSentence() ? std::string_view(assembler_.SentenceText()) : "";
    }
    bool InSentence() const { return assembler_.InSentence(); }

  private:
    SentenceAssembler assembler_;
    std::vector<std::string> lines_;
    int32_t maxLines_ = 0;
    int32_t lineCount_ = 0;
};

// MaxLines of an area `areaHeight` pixels high in a font whose lines are `lineHeight` pixels
// high: the lines that fit, less one, rounded to the nearest whole number.
int32_t MaxLinesFor(int areaHeight, int lineHeight);

}  // namespace nmea
