#pragma once

#include "settings/app_settings.h"
#include "settings/ini_file.h"

#include <filesystem>

namespace settings {

// Assigns every setting from the store, in the file's reading order; an absent key, a value that
// is not a number where one is expected, and an integer beyond 16 bits give the default.
void LoadSettings(AppSettings& settings, const IniFile& ini);

// Writes every stored setting into the store in the file's writing order. "Comm"/"Interval" is
// never written. The port devices and decoder options are written once they differ from their
// defaults or the file already holds them, so that an untouched file keeps its classic form.
void SaveSettings(const AppSettings& settings, IniFile& ini);

// The settings file: the file named by VOYAGO_INI when that is set, otherwise "GPS.ini" in the
// folder "GPS" of the user's configuration folder ($XDG_CONFIG_HOME or ~/.config; %APPDATA% on
// Windows).
std::filesystem::path SettingsFilePath();

// Start-up and exit around the file itself. Loading removes what a save killed in an earlier run
// left beside the file, and a missing file gives every default and succeeds. Saving reads the file
// again so that what others wrote into it meanwhile stays, creates its folder when needed, and
// replaces the file whole; an existing file that cannot be read is left alone and reported.
FileResult LoadSettingsFile(AppSettings& settings, const std::filesystem::path& path);
FileResult SaveSettingsFile(const AppSettings& settings, const std::filesystem::path& path);

}  // namespace settings
