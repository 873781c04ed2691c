/*
 * Sends each log line to standard error, to an optional file of bounded size and to the registered
 * sinks. All of them share one state guarded by a mutex, so calls from several threads do not mix
 * their lines. The file is used only between a successful openFile and closeFile.
 */
#include "platform/log/log.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>

namespace kerbside::logging {
namespace {

struct State {
    std::mutex mutex;
    bool toStderr = true;
    std::filesystem::path file;
    std::ofstream out;
    std::size_t maxBytes = 0;
    std::size_t written = 0;
    int nextSink = 1;
    std::map<int, Sink> sinks;
};

// Built on first use, so logging already works from the constructors of other static objects.
State& state() {
    static State s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "";
    case LogLevel::Warning:
        return "warning: ";
    case LogLevel::Error:
        return "error: ";
    }
    return "";
}

// The caller must hold the mutex. The rename replaces an earlier ".1", so one old file is kept.
void rotate(State& s) {
    s.out.close();
    std::error_code ec;
    std::filesystem::rename(s.file, s.file.string() + ".1", ec);
    s.out.open(s.file, std::ios::app);
    s.written = 0;
}

} // namespace

void write(LogLevel level, std::string_view message) {
    State& s = state();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        std::string line = std::string(prefix(level)) + std::string(message) + "\n";
        if (s.toStderr) std::fputs(line.c_str(), stderr);
        if (s.out.is_open()) {
            // Checked before writing: with a limit of 100 and 90 bytes written, a 20-byte line
            // goes to the new file. A line longer than the limit is still written whole.
            if (s.written + line.size() > s.maxBytes) rotate(s);
            s.out << line;
            s.out.flush();
            s.written += line.size();
        }
        // Copied so the sinks run after the lock is released; a sink that logs or removes itself
        // would otherwise deadlock on the mutex.
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks)
        sink(level, message);
}

bool openFile(const std::filesystem::path& file, std::size_t maxBytes) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    s.out.close();
    s.out.open(file, std::ios::app);
    if (!s.out.is_open()) return false;
    s.file = file;
    s.maxBytes = maxBytes;
    // The file is appended to, so bytes from earlier runs count towards the limit.
    s.written = std::filesystem::exists(file, ec) ? std::filesystem::file_size(file, ec) : 0;
    return true;
}

void closeFile() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.out.close();
}

void setStderr(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

int addSink(Sink sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void removeSink(int id) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.sinks.erase(id);
}

std::filesystem::path defaultFile() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "kerbside" / "kerbside.log";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "state" / "kerbside" / "kerbside.log";
    return std::filesystem::path("kerbside.log");
}

} // namespace kerbside::logging
