#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace nmea {

// One text of the live panel. The decoders set the fix texts for every sentence, many a second,
// while the panel and its followers read them about once a second; so a decoder may leave what
// the text is made of (a few characters, a number and its unit) with the function that makes it,
// and the first read makes it. A reader sees the same text either way.
class LiveText {
  public:
    // What a pending text is made of: characters copied from the sentence, a number, and a unit
    // text that outlives the label (a literal).
    struct Parts {
        static constexpr std::size_t kMaxChars = 15;
        std::array<char, kMaxChars> chars;  // the first `size` are set
        std::uint8_t size = 0;
        float number = 0.0f;
        std::string_view unit;

        std::string_view Chars() const { return {chars.data(), size}; }
    };
    using Formatter = void (*)(std::string& out, const Parts& parts);

    LiveText() = default;

    LiveText& operator=(std::string_view text) {
        text_.assign(text);
        formatter_ = nullptr;
        return *this;
    }

    // The text is made by `formatter` from the parts, filled in by the caller, when it is first
    // read.
    Parts& SetPending(Formatter formatter) {
        formatter_ = formatter;
        return parts_;
    }
    // Pending characters: `text`, which must fit Parts::kMaxChars (a longer one is copied now).
    void SetPendingChars(std::string_view text);

    const std::string& Text() const {
        if (formatter_ != nullptr) {
            formatter_(text_, parts_);
            formatter_ = nullptr;
        }
        return text_;
    }
    operator const std::string&() const { return Text(); }

    bool empty() const { return Text().empty(); }
    void clear() {
        text_.clear();
        formatter_ = nullptr;
    }
    bool operator==(std::string_view other) const { return Text() == other; }

  private:
    mutable std::string text_;
    mutable Formatter formatter_ = nullptr;
    Parts parts_;
};

std::ostream& operator<<(std::ostream& out, const LiveText& text);

// The texts of the main window's live panel. They are display and data interface at once: the
// position log, the track recorder and the chart windows read them, and `inputlab` is empty
// while no input source runs ("GPS", "Test" or "Simul" otherwise).
struct LiveLabels {
    std::string inputlab;
    LiveText latitude;
    LiveText longitude;
    LiveText tijd;
    LiveText datum;
    LiveText course;
    LiveText speed;
    std::string logfile;

    // What stopping an input source clears (logfile belongs to the position log).
    void ClearFix() {
        inputlab.clear();
        latitude.clear();
        longitude.clear();
        tijd.clear();
        datum.clear();
        course.clear();
        speed.clear();
    }
};

}  // namespace nmea
