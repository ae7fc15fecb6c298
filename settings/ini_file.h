#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace settings {

// The outcome of reading or writing a file. `error` holds a sentence for the user with the
// system's description of what went wrong; `errorNumber` the errno value when there was one.
struct FileResult {
    bool ok = true;
    std::string error;
    int errorNumber = 0;

    explicit operator bool() const { return ok; }
};

// A small INI store over the lines of a text file. Section and key names match without regard to
// ASCII letter case. Writing changes only the line of the key written (or adds one), so comments,
// blank lines, unknown sections and the order of everything else stay as the user left them.
// What the new file of a save is named after: the file's name and this.
inline constexpr std::string_view kIniNewSuffix = ".tmp";

class IniFile {
  public:
    IniFile() = default;
    // Parses the text; "\n" and "\r\n" line ends are both accepted, and the file keeps writing
    // the kind its first line used.
    explicit IniFile(std::string_view text);

    // Replaces the content by the file's. A missing file gives an empty store and succeeds.
    FileResult Load(const std::filesystem::path& path);

    // The value of the key, blanks around it removed; nothing when the section or key is absent.
    // With a section or key given twice, the first wins.
    std::optional<std::string> Read(std::string_view section, std::string_view key) const;
    bool Contains(std::string_view section, std::string_view key) const;

    // Replaces the value of an existing key on its own line (the key keeps its spelling), adds a
    // missing key after the last key of its section, and a missing section at the end of the
    // file. Line breaks inside the value become blanks so that a value stays on its line.
    void Write(std::string_view section, std::string_view key, std::string_view value);

    // The whole file as text, every line ended.
    std::string Text() const;

    // Writes the text into a new file beside `path` and renames it over `path`, so that a
    // failed write leaves the old file as it was. A symbolic link is followed, not replaced.
    FileResult Save(const std::filesystem::path& path) const;

  private:
    struct KeyPlace {
        std::optional<size_t> keyLine;      // the line holding the key
        std::optional<size_t> sectionLast;  // the header or last key line of the first section
    };
    KeyPlace Find(std::string_view section, std::string_view key) const;

    std::vector<std::string> lines_;
#ifdef _WIN32
    std::string lineEnd_ = "\r\n";
#else
    std::string lineEnd_ = "\n";
#endif
};

}  // namespace settings
