#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace nmea {

// A label or field text built on the stack and handed to its string in one assign, so that
// rebuilding it costs one copy into the string's existing capacity. Longer texts (only from
// odd input) spill into a heap string.
template <std::size_t N>
class ShortText {
  public:
    ShortText& operator<<(std::string_view text) {
        if (!spilled_ && size_ + text.size() <= N) {
            std::memcpy(buffer_ + size_, text.data(), text.size());
            size_ += text.size();
            return *this;
        }
        if (!spilled_) {
            spill_.assign(buffer_, size_);
            spilled_ = true;
        }
        spill_.append(text);
        return *this;
    }
    ShortText& operator<<(char c) { return *this << std::string_view(&c, 1); }

    void AssignTo(std::string& out) const {
        if (spilled_) {
            out.assign(spill_);
        } else {
            out.assign(buffer_, size_);
        }
    }

  private:
    char buffer_[N];
    std::size_t size_ = 0;
    bool spilled_ = false;
    std::string spill_;
};

}  // namespace nmea
