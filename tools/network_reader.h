#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

#include "nmea/comm_source.h"

namespace tools {

// The bytes of a network source for `decode`: a TCP connection (also to gpsd) or the datagrams
// reaching a UDP port, through plain sockets, closed on every way out.
class NetworkReader {
  public:
    NetworkReader() = default;
    ~NetworkReader();
    NetworkReader(const NetworkReader&) = delete;
    NetworkReader& operator=(const NetworkReader&) = delete;

    // Connects or binds; on failure `error` says why.
    bool Open(const nmea::CommSource& source, std::string& error);
    // Sends all of `text` (the gpsd watch request).
    bool Send(const std::string& text);

    static constexpr ssize_t kTimedOut = -2;
    // Bytes read into `buffer`, 0 once the far end closed, -1 with errno set, or kTimedOut when
    // nothing came within `timeoutMs` (negative: wait as long as it takes).
    ssize_t Read(char* buffer, std::size_t size, int timeoutMs);

  private:
    int fd_ = -1;
};

}  // namespace tools
