/*
 * Builds each line once, writes it to standard error and the open file under one lock, then hands
 * the bare message to a copy of the sinks with that lock released. One process-wide State is
 * shared by all threads; its descriptor, byte count and sink table are touched only while its
 * mutex is held.
 */
#include "platform/log/log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>

namespace kerbside::logging {
namespace {

struct State {
    // Not recursive: a sink can log or remove itself only because write() lets go of this before
    // calling sinks.
    std::mutex mutex;
    // Sinks hear one line at a time whichever thread logs (the first scene loads beside the
    // window); recursive, as a sink may log itself.
    std::recursive_mutex sinkCall;
    bool toStderr = true;
    std::filesystem::path file;
    int out = -1;
    std::size_t maxBytes = 0;
    std::size_t written = 0;
    int nextSink = 1;
    std::map<int, Sink> sinks;
};

State& state() {
    // Built on first use, so a log call during another file's static initialisation finds it
    // ready.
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

// Appends to the file itself, never through a symbolic link (which could point anywhere).
int openNoFollow(const std::filesystem::path& file) {
    return ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
}

void closeOut(State& s) {
    if (s.out >= 0) ::close(s.out);
    s.out = -1;
}

// The rename replaces an earlier ".1", so one old log is kept. If reopening fails, `out` stays
// negative and write() skips the file.
void rotate(State& s) {
    closeOut(s);
    std::error_code ec;
    std::filesystem::rename(s.file, s.file.string() + ".1", ec);
    s.out = openNoFollow(s.file);
    s.written = 0;
}

void append(int fd, const std::string& line) {
    std::size_t done = 0;
    while (done < line.size()) {
        // One call may take only part of the line: after 30 of 50 bytes, the next starts at byte
        // 30.
        ssize_t n = ::write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; // a full disk loses log lines, not the game
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

void write(LogLevel level, std::string_view message) {
    State& s = state();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        std::string line = std::string(prefix(level)) + std::string(message) + "\n";
        if (s.toStderr) std::fputs(line.c_str(), stderr);
        // Checked before writing, so a line is not split between files: with a limit of 100 and 90
        // written, a 20-byte line rotates first and leaves `written` at 20.
        if (s.out >= 0 && s.written + line.size() > s.maxBytes) rotate(s);
        if (s.out >= 0) {
            append(s.out, line);
            s.written += line.size();
        }
        // The copy lets a sink add or remove sinks while the loop below runs; such a change counts
        // from the next line.
        sinks = s.sinks;
    }
    std::lock_guard calling(s.sinkCall);
    for (auto& [id, sink] : sinks)
        sink(level, message);
}

bool openFile(const std::filesystem::path& file, std::size_t maxBytes, std::string* why) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    closeOut(s);
    s.out = openNoFollow(file);
    if (s.out < 0) {
        if (why)
            *why = errno == ELOOP ? "it is a symbolic link, which the game does not follow"
                                  : std::strerror(errno);
        // The earlier file was closed above, so a failed open leaves file logging off.
        return false;
    }
    s.file = file;
    s.maxBytes = maxBytes;
    // Appending keeps what the file already holds, so its size counts towards the limit.
    s.written = std::filesystem::exists(file, ec) ? std::filesystem::file_size(file, ec) : 0;
    return true;
}

void closeFile() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    closeOut(s);
}

void setStderr(bool on) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

int addSink(Sink sink) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Ids are not handed out again, so a stale id cannot remove a newer sink.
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
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "kerbside" / "kerbside.log";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "state" / "kerbside" / "kerbside.log";
    return std::filesystem::path("kerbside.log");
}

} // namespace kerbside::logging
