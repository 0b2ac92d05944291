#pragma once
// Where F12 puts its pictures: the desktop's pictures folder (XDG_PICTURES_DIR from
// user-dirs.dirs) when it exists, else $XDG_DATA_HOME/harbor-pilot/screenshots.
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

namespace hp {

using EnvLookup = std::function<const char*(const char*)>;

/// The folder for screenshots under this environment; it is not created here.
std::filesystem::path screenshotDirectory(const EnvLookup& env);
/// "harbor-pilot-YYYYMMDD-HHMMSS.png" in `dir`, with "-2", "-3" ... before the extension
/// when that name is taken (several shots in one second).
std::filesystem::path screenshotPath(const std::filesystem::path& dir, std::time_t when);

} // namespace hp
