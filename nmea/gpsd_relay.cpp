/*
 * Splits the received stream at newlines and passes on, newline included, the lines that do not
 * begin with a brace.
 */
#include "nmea/gpsd_relay.h"

namespace nmea {

void GpsdRelay::Take(std::string_view received, std::string& nmea) {
    while (!received.empty()) {
        if (lineStart_) {
            inJson_ = received.front() == '{';
            lineStart_ = false;
        }
        const std::size_t end = received.find('\n');
        const std::size_t length = end == std::string_view::npos ? received.size() : end + 1;
        if (!inJson_) {
            nmea.append(received.substr(0, length));
        }
        // Without a newline the line is still open, so the next call keeps the decision in
        // inJson_.
        lineStart_ = end != std::string_view::npos;
        received.remove_prefix(length);
    }
}

}  // namespace nmea
