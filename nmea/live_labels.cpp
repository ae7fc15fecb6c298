/*
 * Stores short texts as pending characters, so the string is only built when somebody reads the
 * label.
 */
#include "nmea/live_labels.h"

#include <ostream>

#include "nmea/text_assign.h"

namespace nmea {
namespace {

void CopyChars(std::string& out, const LiveText::Parts& parts) {
    out.assign(parts.Chars());
}

}  // namespace

void LiveText::SetPendingChars(std::string_view text) {
    // The fixed array holds 15 characters; a longer text is assigned at once, which also drops any
    // pending formatter.
    if (text.size() > Parts::kMaxChars) {
        *this = text;
        return;
    }
    formatter_ = CopyChars;
    CopySmall(parts_.chars.data(), text.data(), text.size());
    parts_.size = static_cast<std::uint8_t>(text.size());
}

std::ostream& operator<<(std::ostream& out, const LiveText& text) {
    return out << text.Text();
}

}  // namespace nmea
