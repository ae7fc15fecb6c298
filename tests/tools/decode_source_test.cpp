/*
 * Tests the decode command against live sources: TCP and UDP ports, a gpsd daemon and, for
 * comparison, plain files. A test that needs a sender picks a free port, starts helper processes
 * on it and, for TCP, waits until the port accepts connections before it runs the tool. Helpers
 * are stopped by their destructors, last started first, so a test may leave early through a fatal
 * check. The tests that need socat or gpsd are skipped where these are not installed.
 */
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/tool_runner.h"

// POSIX leaves this declaration to the program. Passing it on gives the helpers the test's own
// environment, PATH included.
extern char** environ;

namespace {

using tools_test::JsonMember;
using tools_test::Lines;
using tools_test::RunTool;
using tools_test::TempDirectory;
using tools_test::WriteTempFile;

// Line feeds alone, as gateways often send them.
const std::string kSample =
    "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A\n"
    "$GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,46.9,M,,*47\n"
    "$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\n";

// Looks only in these four folders, not along PATH, so a program installed elsewhere counts as
// missing and its tests are skipped.
bool Installed(const std::string& program) {
    for (const char* folder : {"/usr/bin/", "/usr/sbin/", "/bin/", "/sbin/"}) {
        if (access((folder + program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

// A helper process of the test, stopped by its process id when the test ends.
class Helper {
  public:
    // The arguments are taken by value because posix_spawnp wants writable character pointers.
    // argv points into these strings, which live until the constructor returns, and must end with
    // a null pointer. The list may not be empty, since its first entry names the program.
    explicit Helper(std::vector<std::string> args) {
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        // The call returns an error number and does not promise a usable process id on failure, so
        // the id is set back to "none".
        if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
    }
    ~Helper() {
        // The test matters: kill with -1 would signal every process the user is allowed to signal.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // Waiting after the signal collects the ended child, so no zombie stays behind in the
            // test process.
            waitpid(pid_, nullptr, 0);
        }
    }
    // A copy would hold the same process id, and the second destructor would signal a process
    // already stopped and collected.
    Helper(const Helper&) = delete;
    Helper& operator=(const Helper&) = delete;
    bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

  private:
    pid_t pid_ = -1;
};

// A port nobody uses now, found by binding and letting go.
int FreePort(int type) {
    // The type must be the one the test will use, since TCP and UDP ports are numbered separately.
    int fd = socket(AF_INET, type, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, which asks the system to choose one; getsockname then
    // tells which it was.
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

// Waits, a few milliseconds at a time, until `ready` holds or five seconds have passed.
template <typename Ready>
bool WaitFor(Ready ready) {
    // 500 rounds of 10 ms make the five seconds. The condition is tried before the first sleep, so
    // one that already holds costs no delay.
    for (int i = 0; i < 500; ++i) {
        if (ready()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// Probes by really connecting and hanging up at once, so the server sees one more client for each
// successful call. It works for TCP only: UDP has no connection that could be refused.
bool Listening(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool connected = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

// The types keep their JSON quotes, so expected values need them too.
std::vector<std::string> Types(const std::string& out) {
    std::vector<std::string> types;
    for (const std::string& line : Lines(out)) {
        types.push_back(JsonMember(line, "type"));
    }
    return types;
}

TEST(DecodeSource, TcpGatewayIsReadToItsEnd) {
    if (!Installed("socat")) {
        GTEST_SKIP() << "socat is not installed";
    }
    const std::string file = WriteTempFile("gateway.nmea", kSample);
    const int port = FreePort(SOCK_STREAM);
    // Each connection opens the file afresh: the readiness probe below takes one.
    Helper gateway({"socat", "-U",
                    "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr,fork",
                    "FILE:" + file});
    ASSERT_TRUE(WaitFor([&] { return Listening(port); }));

    // No --count or --seconds is given: the run ends because the gateway closes the connection
    // after the file.
    auto whole = RunTool({"decode", "tcp://127.0.0.1:" + std::to_string(port)});
    ASSERT_EQ(whole.status, 0) << whole.err;
    EXPECT_EQ(Types(whole.out), (std::vector<std::string>{"\"RMC\"", "\"GGA\"", "\"VTG\""}));
    // The same lines from a file, with carriage returns, decode alike.
    std::string crlf;
    // Files need carriage returns to complete a sentence. The output can still be identical,
    // because line ends are not part of the sentence shown.
    for (const std::string& line : Lines(kSample)) {
        crlf += line + "\r\n";
    }
    auto fromFile = RunTool({"decode", WriteTempFile("gateway.tst", crlf)});
    EXPECT_EQ(whole.out, fromFile.out);

    auto counted =
        RunTool({"decode", "--count", "2", "--summary", "tcp://127.0.0.1:" + std::to_string(port)});
    ASSERT_EQ(counted.status, 0) << counted.err;
    // The second of the three sentences is the GGA, so the summary shows that reading stopped
    // there and not at the VTG.
    EXPECT_EQ(JsonMember(counted.out, "type"), "\"GGA\"");
}

TEST(DecodeSource, UdpListenerStopsAfterTheCount) {
    if (!Installed("socat")) {
        GTEST_SKIP() << "socat is not installed";
    }
    // A listener cannot be probed here, so the sender just repeats; datagrams sent before the tool
    // has bound the port are lost without harm.
    const int port = FreePort(SOCK_DGRAM);
    const std::string file = WriteTempFile("broadcast.nmea", kSample);
    // One datagram per sentence, again and again, until the listener has had enough.
    Helper sender({"sh", "-c",
                   "while :; do while read -r l; do printf '%s\\n' \"$l\" | socat -u - "
                   "UDP-SENDTO:127.0.0.1:" +
                       std::to_string(port) + "; done < " + file + "; sleep 0.1; done"});
    auto run =
        RunTool({"decode", "--count", "4", "--seconds", "20", "udp://:" + std::to_string(port)});
    ASSERT_EQ(run.status, 0) << run.err;
    // Four is more than the three sentences of the sample, so the tool must keep listening into
    // another round. The 20 seconds only limit a run that receives nothing.
    EXPECT_EQ(Lines(run.out).size(), 4u) << run.out;
}

// Nothing ever sends to this port, so only the time limit, which may be a fraction, can end the
// run. Running out of time counts as success.
TEST(DecodeSource, SecondsEndAQuietSource) {
    const int port = FreePort(SOCK_DGRAM);
    auto run =
        RunTool({"decode", "--seconds", "0.3", "--summary", "udp://:" + std::to_string(port)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, RunTool({"decode", "--summary", "-"}).out);  // as for no input at all
}

TEST(DecodeSource, GpsdRelaysTheReceiverWithoutItsReports) {
    if (!Installed("socat") || !Installed("gpsd")) {
        GTEST_SKIP() << "socat or gpsd is not installed";
    }
    const std::string folder = (TempDirectory() / "gpsd").string();
    mkdir(folder.c_str(), 0700);
    const std::string device = folder + "/gps";
    const std::string receiver = folder + "/receiver";
    // Joins two pseudo-terminals: what is written to the receiver end comes out at the device end,
    // which gpsd opens as if it were a serial port. Both links must exist before the next helpers
    // start.
    Helper pty({"socat", "pty,raw,echo=0,link=" + device, "pty,raw,echo=0,link=" + receiver});
    ASSERT_TRUE(WaitFor(
        [&] { return access(device.c_str(), F_OK) == 0 && access(receiver.c_str(), F_OK) == 0; }));
    const std::string file = WriteTempFile("receiver.nmea", kSample);
    Helper gps({"sh", "-c", "while :; do cat " + file + "; sleep 0.2; done > " + receiver});
    const int port = FreePort(SOCK_STREAM);
    // -N keeps gpsd in the foreground, so the process id held by the helper is the daemon's own.
    // -n makes it read the device without waiting for a client.
    Helper daemon({"gpsd", "-N", "-n", "-S", std::to_string(port), "-F", folder + "/sock", device});
    ASSERT_TRUE(WaitFor([&] { return Listening(port); }));

    auto run = RunTool(
        {"decode", "--count", "6", "--seconds", "20", "gpsd://127.0.0.1:" + std::to_string(port)});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> types = Types(run.out);
    // Six sentences take at least two rounds of the sample. Each must be decoded, so a report of
    // gpsd's own cannot pass as one of them.
    ASSERT_EQ(types.size(), 6u) << run.out;
    for (const std::string& line : Lines(run.out)) {
        EXPECT_EQ(JsonMember(line, "result"), "\"decoded\"") << line;
    }
}

// A hostile gateway: 50 MB of random bytes, then a "$" and 50 MB more without a line end. The
// tool reads it all, keeps no more than a sentence of the run and says how much it dropped.
TEST(DecodeSource, AFloodWithoutLineEndsEndsWithItsBoundedBuffer) {
    if (!Installed("socat")) {
        GTEST_SKIP() << "socat is not installed";
    }
    // 50 * 1048576 = 52428800 bytes for each half.
    constexpr long kPart = 50L << 20;
    const int port = FreePort(SOCK_STREAM);
    // The second half is one "$" and kPart - 1 letters, exactly kPart bytes in a single run; the
    // newline after it ends the run. That is why the expected count of dropped bytes is kPart
    // itself.
    const std::string flood = WriteTempFile(
        "flood.sh", "head -c " + std::to_string(kPart) + " /dev/urandom\nprintf '$'\nhead -c " +
                        std::to_string(kPart - 1) + " /dev/zero | tr '\\0' A\nprintf '\\n'\n");
    Helper gateway({"socat", "-U",
                    "TCP-LISTEN:" + std::to_string(port) + ",bind=127.0.0.1,reuseaddr,fork",
                    "EXEC:sh " + flood});
    ASSERT_TRUE(WaitFor([&] { return Listening(port); }));

    auto run = RunTool({"decode", "--summary", "tcp://127.0.0.1:" + std::to_string(port)});
    ASSERT_EQ(run.status, 0) << run.err;
    // The random part is cut into sentences at its "$", "!", CR and LF; none of its runs is
    // anywhere near a sentence's bound, so only the long run is dropped: all of it.
    EXPECT_EQ(run.err, "voyagotool: " + std::to_string(kPart) + " bytes of input dropped\n");
    EXPECT_EQ(Lines(run.out).size(), 1u);
}

// The limit is not just for network sources: a file with a third sentence waiting also stops after
// two, with status 0.
TEST(DecodeSource, CountStopsAFileToo) {
    std::string crlf;
    for (const std::string& line : Lines(kSample)) {
        crlf += line + "\r\n";
    }
    auto run = RunTool({"decode", "--count", "2", WriteTempFile("three.tst", crlf)});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Lines(run.out).size(), 2u);
}

TEST(DecodeSource, BadSourcesAreRefused) {
    // In turn a TCP source without a host, port 0, a UDP source with a host, and gpsd with nothing
    // after it. These count as wrong usage, hence status 2.
    for (const char* source : {"tcp://:10110", "tcp://host:0", "udp://host:1", "gpsd://"}) {
        auto run = RunTool({"decode", source});
        EXPECT_EQ(run.status, 2) << source;
        EXPECT_NE(run.err.find("is no source"), std::string::npos) << run.err;
    }
    // This address is well formed, but its port was let go a moment ago and nothing listens there.
    // Failing to open a valid source is status 1, not 2.
    auto refused = RunTool({"decode", "tcp://127.0.0.1:" + std::to_string(FreePort(SOCK_STREAM))});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("cannot open TCP 127.0.0.1:"), std::string::npos) << refused.err;
}

}  // namespace
