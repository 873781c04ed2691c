#pragma once
// Finding the game's data folder from where the running program lives: an installed game
// reads the folder installed beside it, a build's own binaries read the source tree's.

#include <filesystem>

namespace kerbside {

struct AssetFolderPlaces {
    std::filesystem::path executable;   // the running program, symlinks resolved
    std::filesystem::path buildDir;     // the build folder the program was compiled in
    std::filesystem::path sourceAssets; // the source tree's assets/ of that build
    const char* override = nullptr;     // $KERBSIDE_ASSETS, when set
};

// The folder to read: the override when it is set and not empty; else bin/../share/kerbside/
// assets beside the program when that exists; else, for a program inside its build folder,
// the source tree's assets; else the installed place (which the caller then reports missing).
// An installed program never falls back on the source tree, even when it still exists.
std::filesystem::path findAssetFolder(const AssetFolderPlaces& places);

// The running program's own file (from /proc/self/exe), or empty when it cannot be told.
std::filesystem::path executablePath();

} // namespace kerbside
