/*
 * Reads a scenario script into a list of commands, each with its line number and source text.
 * loadScript checks and reads the file, parseScript cuts it into lines, splitScriptWords cuts a
 * line into words, and parseCommand hands the words to the rule of their verb. The first line that
 * fails ends the parse with an error naming the file and line, so a caller should use the Script
 * only after success.
 */
#include "platform/headless/script_parser.h"

#include "platform/headless/script_verbs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace kerbside {

using namespace script;

namespace {

// Checks the words of one line against its verb's argument rule and fills `c`.
bool parseCommand(const std::vector<ScriptWord>& w, ScriptCommand& c, std::string& why) {
    // The caller must pass at least one word; parseScript skips empty lines before coming here.
    const VerbInfo* verb = findVerb(w[0].text);
    // A quoted word is always text, so a verb's name in quotes is refused like an unknown one.
    if (w[0].quoted || !verb) {
        why = "unknown script line \"" + w[0].text + "\" (see kerbside --help)";
        return false;
    }
    c.verb = verb->verb;
    // The rule sees only the words after the verb, possibly none, as a view into `w`.
    return verb->parse(VerbArgs{*verb, std::span(w).subspan(1)}, c, why);
}

} // namespace

// On failure `out` keeps the words found before the bad one.
bool splitScriptWords(std::string_view line, std::vector<ScriptWord>& out, std::string& error) {
    out.clear();
    std::size_t i = 0;
    auto space = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\r'; };
    while (i < line.size()) {
        if (space(line[i])) {
            ++i;
            continue;
        }
        ScriptWord word;
        if (line[i] == '"') {
            // The flag survives the loss of the quotes: it lets "" count as a real, empty word and
            // keeps a quoted "#" from starting a comment.
            word.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char ch = line[i++];
                if (ch == '"') {
                    closed = true;
                    break;
                }
                // An escaped character is added without being tested as a closing quote: "a\"b"
                // gives the five source characters between the quotes' ends as a"b.
                if (ch == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\')) {
                        error = "only \\\" and \\\\ may follow a backslash in a quoted text";
                        return false;
                    }
                    ch = line[i++];
                }
                word.text += ch;
            }
            if (!closed) {
                error = "the quoted text is not closed";
                return false;
            }
            // Text glued to the closing quote, as in "a"b, is refused rather than split in two.
            if (i < line.size() && !space(line[i])) {
                error = "a quoted text must be followed by a space";
                return false;
            }
        } else {
            // Quotes and backslashes inside an unquoted word are ordinary characters, so a"b is
            // one word.
            while (i < line.size() && !space(line[i]))
                word.text += line[i++];
        }
        out.push_back(std::move(word));
    }
    return true;
}

bool parseScript(const std::string& file, std::string_view source, Script& out,
                 std::string& error) {
    out = Script{};
    out.file = file;
    int number = 0;
    std::size_t start = 0;
    while (start <= source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string_view::npos) end = source.size();
        std::string_view line = source.substr(start, end - start);
        // Past the last line this is one more than the size, which ends the loop even when that
        // line is skipped: "a\nb" has size 3 and leaves start at 4.
        start = end + 1;
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string text(line);
        std::vector<ScriptWord> words;
        std::string why;
        if (!splitScriptWords(line, words, why)) {
            error = lineError(file, number, text, why);
            return false;
        }
        // Taking front() is sound because an unquoted word has at least one character. A "#"
        // starts a comment only as the first word's first character.
        if (words.empty() || (!words[0].quoted && words[0].text.front() == '#')) continue;
        ScriptCommand c;
        c.line = number;
        c.source = text;
        if (!parseCommand(words, c, why)) {
            error = lineError(file, number, text, why);
            return false;
        }
        out.commands.push_back(std::move(c));
        if (end == source.size()) break;
    }
    return true;
}

bool loadScript(const std::filesystem::path& file, Script& out, std::string& error,
                bool* notAScript) {
    // Sets the flag for refusals made here; failures to open, read or parse leave it false, so the
    // caller can tell them apart.
    auto refuse = [&](const std::string& why) {
        error = file.string() + ": " + why;
        if (notAScript) *notAScript = true;
        return false;
    };
    if (notAScript) *notAScript = false;
    // Non-blocking, so a named pipe with no writer cannot hang the start.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = file.string() + ": cannot read the script (" + std::strerror(errno) + ")";
        return false;
    }
    // Closes the descriptor on each return below, early refusals included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Asks about the open descriptor and not the path, so the answers concern the very file that
    // is read.
    struct stat info {};
    if (fstat(fd, &info) != 0) return refuse("cannot read the script");
    if (S_ISDIR(info.st_mode)) return refuse("is a folder, not a script file");
    if (!S_ISREG(info.st_mode)) return refuse("is not a regular file (a device or a pipe?)");
    // A file of exactly the limit is accepted; a larger one is refused before any of it is read.
    if (info.st_size > static_cast<off_t>(kScriptSizeLimit))
        return refuse("is " + std::to_string(info.st_size) + " bytes, over the " +
                      std::to_string(kScriptSizeLimit / (1024 * 1024)) + " MB a script may hold");
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = file.string() + ": cannot read the script (" + std::strerror(errno) + ")";
            return false;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        // A file that grows while it is read is held to the same limit.
        if (text.size() > kScriptSizeLimit)
            return refuse("grew past the " + std::to_string(kScriptSizeLimit / (1024 * 1024)) +
                          " MB a script may hold");
    }
    return parseScript(file.string(), text, out, error);
}

} // namespace kerbside
