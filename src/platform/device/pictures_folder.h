#pragma once
// The user's pictures folder, where photos of the game go: the one the desktop's
// user-dirs.dirs names (XDG_PICTURES_DIR, as `xdg-user-dir PICTURES` reads it), else
// ~/Pictures where that exists, else the game's data folder. The file is read, never run.

#include <filesystem>
#include <string>
#include <string_view>

namespace kerbside {

// The folder a user-dirs.dirs text gives for XDG_PICTURES_DIR, with $HOME expanded; empty
// when the line is missing or names no absolute folder.
std::filesystem::path picturesDirIn(std::string_view userDirsText, const std::string& home);

// The choice above, from the values of HOME and XDG_CONFIG_HOME (empty when unset).
std::filesystem::path picturesFolder(const std::string& home, const std::string& xdgConfigHome,
                                     const std::filesystem::path& dataFolder);

// The same, from this process's environment.
std::filesystem::path userPicturesFolder(const std::filesystem::path& dataFolder);

} // namespace kerbside
