/*
 * Moves bytes over one socket that the object owns. Open chooses between a TCP connection and a
 * bound UDP port by the source's kind and stores the descriptor; Send and Read work on it, so Open
 * has to succeed first.
 */
#include "tools/network_reader.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tools {

namespace {

// Tries the addresses in the order getaddrinfo gives them until one connects. The caller owns the
// returned descriptor. `error` holds leftover text even after success, so the return value alone
// tells the outcome.
int ConnectTcp(const std::string& host, std::uint16_t port, std::string& error) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (int status = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &found); status != 0) {
        error = ::gai_strerror(status);
        return -1;
    }
    int fd = -1;
    error = "no address";
    for (addrinfo* address = found; address != nullptr && fd < 0; address = address->ai_next) {
        fd =
            ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        // The error text is taken before close, which may change errno. Setting fd back to -1 lets
        // the loop go on to the next address.
        if (fd >= 0 && ::connect(fd, address->ai_addr, address->ai_addrlen) != 0) {
            error = std::strerror(errno);
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    return fd;
}

int BindUdp(std::uint16_t port, std::string& error) {
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    // Shared with the program or another listener on the same broadcasts.
    int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

NetworkReader::~NetworkReader() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool NetworkReader::Open(const nmea::CommSource& source, std::string& error) {
    fd_ = source.kind == nmea::CommSourceKind::Udp ? BindUdp(source.port, error)
                                                   : ConnectTcp(source.host, source.port, error);
    return fd_ >= 0;
}

// One send may accept just part of the text: if it takes 4 of 10 bytes, the next call offers the 6
// from offset 4. MSG_NOSIGNAL turns a connection closed by the far end into a failed call instead
// of a SIGPIPE that would end the process.
bool NetworkReader::Send(const std::string& text) {
    std::size_t sent = 0;
    while (sent < text.size()) {
        ssize_t n = ::send(fd_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Waits in poll so that the blocking recv starts when there is something to fetch. An interrupted
// poll starts again with the full timeout, so signals can stretch the wait beyond `timeoutMs`.
ssize_t NetworkReader::Read(char* buffer, std::size_t size, int timeoutMs) {
    pollfd waiting{fd_, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&waiting, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) {
        return -1;
    }
    if (ready == 0) {
        return kTimedOut;
    }
    ssize_t n = 0;
    do {
        n = ::recv(fd_, buffer, size, 0);
    } while (n < 0 && errno == EINTR);
    return n;
}

}  // namespace tools
