#pragma once
// The command line of the kerbside binary.

#include "platform/ads/ad_types.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kerbside {

// A dump asked for at exit: to `file`, or to standard output when it is empty.
struct DumpTarget {
    bool wanted = false;
    std::filesystem::path file;
};

struct Options {
    bool headless = false;
    std::string scene; // a name or a build index; empty means build index 0
    std::optional<int> frames;
    std::optional<double> seconds;
    float step = 1.0f / 60.0f;
    std::filesystem::path dataDir;   // empty means the default data folder
    std::filesystem::path assetsDir; // empty means Assets::defaultRoot()
    std::filesystem::path script;
    DumpTarget dumpStore;
    DumpTarget dumpUi;
    DumpTarget dumpScene;
    std::filesystem::path screenshot; // window mode only
    AdMode ads = AdMode::Fill;        // how the offline ad SDK answers
    bool help = false;
    bool version = false;
};

// Exit codes of the binary.
enum ExitCode : int {
    ExitOk = 0,
    ExitScriptFailed = 1, // a failed expectation or a bad script line
    ExitBadOptions = 2,
    ExitStoreRefused = 3,
    ExitStartFailed = 4, // the scene list, the start scene or the window could not start
};

// Reads the arguments after the program name. Returns false with `error` set (naming the
// option) when they are not understood.
bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error);

// $XDG_DATA_HOME/kerbside, else ~/.local/share/kerbside.
std::filesystem::path defaultDataDir();
// The store file the options ask for: <data dir>/save.db.
std::filesystem::path storeFile(const Options& options);

// --help: every option and every script line.
std::string helpText();

} // namespace kerbside
