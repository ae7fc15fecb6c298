#pragma once

#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

// Runs the built voyagotool as a black box: arguments in, standard output, standard error and
// exit status out.
namespace tools_test {

struct ToolRun {
    std::string out;
    std::string err;
    int status = -1;  // the exit status, or -1 when the tool did not exit normally
};

// Parameterised cases are named by their index: their values print as raw bytes.
inline constexpr auto CaseIndexName = [](const auto& info) {
    return "Case" + std::to_string(info.index);
};

inline std::string DataPath(const std::string& name) {
    return std::string(VOYAGO_TEST_DATA) + "/tools/" + name;
}

// Runs `program args...` (found on the PATH when it has no "/") with standard input read from
// `inputPath`.
inline ToolRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::string& inputPath = "/dev/null") {
    int outPipe[2];
    int errPipe[2];
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        throw std::runtime_error("pipe failed");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
        posix_spawn_file_actions_addclose(&actions, fd);
    }
    std::vector<std::string> argvText{program};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argvText) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        throw std::runtime_error("cannot start " + program);
    }

    ToolRun run;
    pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            char buffer[65536];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    // A zero status left by a failed wait would read as a clean exit, so it counts as none.
    int wstatus = 0;
    pid_t waited = 0;
    do {
        waited = waitpid(pid, &wstatus, 0);
    } while (waited < 0 && errno == EINTR);
    run.status = waited == pid && WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    return run;
}

// Runs `voyagotool args...` with standard input read from `inputPath` (/dev/null by default).
inline ToolRun RunTool(const std::vector<std::string>& args,
                       const std::string& inputPath = "/dev/null") {
    return RunProgram(VOYAGOTOOL, args, inputPath);
}

// A directory of this test program's own, removed with everything in it when the program ends.
inline const std::filesystem::path& TempDirectory() {
    struct Directory {
        std::filesystem::path path;
        Directory()
            : path(std::filesystem::temp_directory_path() /
                   ("voyagotool_test_" + std::to_string(getpid()))) {
            std::filesystem::create_directories(path);
        }
        ~Directory() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static Directory directory;
    return directory.path;
}

// Writes `bytes` to a fresh file in the temporary directory and returns its path.
inline std::string WriteTempFile(const std::string& name, const std::string& bytes) {
    auto path = TempDirectory() / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

// The bytes of a file; empty when it cannot be read.
inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The output split at line feeds (the last line's feed included in the count, not the text).
inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The JSON text of the first member named `key` in `line` (a string with its quotes, an object or
// array with its brackets, or a bare number, boolean or null); empty when there is none. Enough
// for the tool's own output, whose member names are unique within a line.
inline std::string JsonMember(const std::string& line, const std::string& key) {
    std::string marker = "\"" + key + "\":";
    size_t start = line.find(marker);
    if (start == std::string::npos) {
        return {};
    }
    start += marker.size();
    size_t i = start;
    int depth = 0;
    bool inString = false;
    for (; i < line.size(); ++i) {
        char c = line[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
                if (depth == 0) {
                    return line.substr(start, i + 1 - start);
                }
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            ++depth;
        } else if (c == '}' || c == ']') {
            if (depth == 0) {
                break;
            }
            if (--depth == 0) {
                return line.substr(start, i + 1 - start);
            }
        } else if (c == ',' && depth == 0) {
            break;
        }
    }
    return line.substr(start, i - start);
}

}  // namespace tools_test
