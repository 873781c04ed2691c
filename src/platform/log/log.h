#pragma once
// The game's log: every line goes to standard error and, once a file is opened, to the log
// file (kept to a bounded size). Tests add a sink to see what the game said.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kerbside {

enum class LogLevel { Info, Warning, Error };

namespace logging {

using Sink = std::function<void(LogLevel, std::string_view)>;

// Writes one line at the given level.
void write(LogLevel level, std::string_view message);
inline void info(std::string_view message) {
    write(LogLevel::Info, message);
}
inline void warning(std::string_view message) {
    write(LogLevel::Warning, message);
}
inline void error(std::string_view message) {
    write(LogLevel::Error, message);
}

// Also append to a file; when it grows past maxBytes it is rotated to "<file>.1". A file that
// is a symbolic link is not opened (false, with `why` set).
bool openFile(const std::filesystem::path& file, std::size_t maxBytes = 1 << 20,
              std::string* why = nullptr);
void closeFile();

// Standard error is on by default; tests and benchmarks turn it off to keep output clean.
void setStderr(bool on);

// Extra receivers of every line; the returned id removes it again.
int addSink(Sink sink);
void removeSink(int id);

// The default log file: $XDG_STATE_HOME/kerbside/kerbside.log, else ~/.local/state/kerbside/.
std::filesystem::path defaultFile();

} // namespace logging
} // namespace kerbside
