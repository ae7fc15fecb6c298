#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Test files (".TST"): the NMEA stream as text, one sentence per line, each line ended by
// carriage return and line feed. The recorder writes them while sentences are assembled; the
// replay reader feeds them back into the assembly one line at a time.
namespace nmea {

// The end of every line the program writes, and of every line the replay hands on.
inline constexpr std::string_view kLineEnd = "\r\n";

// A failed file operation: the errno value (0 when there is none), for the system's error text.
struct TestFileError {
    int Number = 0;
};

// True when a file of that name can be opened for reading ("Testfile exists, overwrite?").
bool TestFileExists(const std::filesystem::path& path);

// Writes completed sentences to a test file. Each line goes to the operating system in one write
// before Write returns, so a crash of the program loses at most the line being written. Forcing
// the data to the disk waits for the medium (long on a slow memory stick) and the recorder runs
// on the interface thread, so that is done at most once a second and when recording stops: a
// power cut loses at most the last second of lines.
class TestFileRecorder {
  public:
    using SteadyClock = std::function<std::chrono::steady_clock::time_point()>;
    static constexpr std::chrono::seconds kSyncInterval{1};

    // `clock` times the syncs; the steady clock when empty.
    explicit TestFileRecorder(SteadyClock clock = {});
    ~TestFileRecorder();
    TestFileRecorder(const TestFileRecorder&) = delete;
    TestFileRecorder& operator=(const TestFileRecorder&) = delete;

    // Creates the file or empties an existing one. On failure nothing is open and the existing
    // file is untouched where the system allows.
    bool Open(const std::filesystem::path& path, TestFileError& error);
    // Forces what was written to the disk, then closes.
    void Close();
    bool IsOpen() const { return fd_ >= 0; }
    // Lines have been written since the data was last forced to the disk.
    bool Unsynced() const { return unsynced_; }

    // Writes the sentence followed by CR LF. After a failed write (full disk, removed medium)
    // the file is closed, LastError tells why and later writes do nothing.
    bool Write(std::string_view sentence);
    // Set once a write has failed; cleared by Open.
    bool Failed() const { return failed_; }
    const TestFileError& LastError() const { return lastError_; }

  private:
    bool SyncIfDue();
    bool Fail();

    SteadyClock clock_;
    int fd_ = -1;
    bool failed_ = false;
    bool unsynced_ = false;
    std::chrono::steady_clock::time_point lastSync_{};
    TestFileError lastError_;
    std::string line_;  // the line being written, reused
};

// Reads a test file line by line for the replay. A line may end with CR LF, LF alone or CR
// alone (logs made on other systems); the last line needs no ending.
class TestFileReader {
  public:
    // A line longer than this is handed on in pieces of this size, one piece per call, so that
    // a file without line ends cannot fill the memory; the assembly sees the same characters.
    static constexpr std::size_t kMaxPiece = 64 * 1024;

    TestFileReader() = default;
    ~TestFileReader();
    TestFileReader(const TestFileReader&) = delete;
    TestFileReader& operator=(const TestFileReader&) = delete;

    bool Open(const std::filesystem::path& path, TestFileError& error);
    void Close();
    bool IsOpen() const { return file_ != nullptr; }

    // True when no character is left to read (also when nothing is open). An empty file is at
    // its end at once.
    bool AtEnd();

    // What one replay tick appends to CommBuffer: the next line without its own ending,
    // followed by CR LF (only the last piece of an over-long line carries the CR LF). Empty at
    // the end of the file or after a read error (see Failed).
    std::string NextText();

    // A read failed (the medium went away); LastError tells why.
    bool Failed() const { return failed_; }
    const TestFileError& LastError() const { return lastError_; }

  private:
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    TestFileError lastError_;
};

}  // namespace nmea
