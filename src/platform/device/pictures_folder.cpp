/*
 * Finds the pictures folder through a chain of fallbacks in which an empty path means "try the
 * next". userPicturesFolder supplies the environment's values, picturesFolder reads the
 * configuration file and walks the chain, and picturesDirIn scans the text, using expand to undo
 * the shell quoting. Nothing is cached, so each call reads the file again.
 */
#include "platform/device/pictures_folder.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kerbside {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The '\r' goes too, so a file with CRLF line ends reads the same.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// A value as the shell would read this one assignment: double quotes taken off with their
// backslash escapes, and $HOME (or ${HOME}) put in. Nothing else is expanded.
std::string expand(std::string_view value, const std::string& home) {
    // With home /h, the value "$HOME/My Pics" # x, quotes included, gives /h/My Pics: the quoted
    // space is kept, and the one after the closing quote ends the word.
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '"') {
            quoted = !quoted;
        } else if (c == '\\' && i + 1 < value.size()) {
            // Tested before $HOME, so an escaped dollar sign stays a plain character.
            out += value[++i];
        } else if (value.substr(i, 7) == "${HOME}") {
            out += home;
            // Six, not seven: the loop's own ++i steps over the last character.
            i += 6;
        } else if (value.substr(i, 5) == "$HOME" &&
                   (i + 5 == value.size() ||
                    !(std::isalnum(static_cast<unsigned char>(value[i + 5])) ||
                      value[i + 5] == '_'))) {
            // Reached only when the name ends here; $HOMEDIR is another variable and is copied as
            // it stands.
            out += home;
            i += 4;
        } else if (!quoted && (c == ' ' || c == '\t' || c == '#')) {
            break; // the end of the word
        } else {
            out += c;
        }
    }
    return out;
}

bool isFolder(const std::filesystem::path& p) {
    std::error_code ec;
    // The error_code form answers false for an unreadable path instead of throwing.
    return std::filesystem::is_directory(p, ec);
}

std::string env(const char* name) {
    const char* v = std::getenv(name);
    // getenv gives null for an unset variable, which a std::string must not be built from.
    return v ? v : "";
}

} // namespace

std::filesystem::path picturesDirIn(std::string_view text, const std::string& home) {
    std::filesystem::path found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        constexpr std::string_view key = "XDG_PICTURES_DIR=";
        // The key must open the trimmed line, so a line commented out with '#' is skipped.
        if (line.substr(0, key.size()) != key) continue;
        std::string value = expand(line.substr(key.size()), home);
        // As a shell would: the last assignment wins. A relative folder is no folder.
        found = !value.empty() && value.front() == '/' ? std::filesystem::path(value)
                                                       : std::filesystem::path();
    }
    return found;
}

std::filesystem::path picturesFolder(const std::string& home, const std::string& xdgConfigHome,
                                     const std::filesystem::path& dataFolder) {
    // A relative XDG_CONFIG_HOME is ignored, as the base directory rules say.
    std::filesystem::path config = !xdgConfigHome.empty() && xdgConfigHome.front() == '/'
                                       ? std::filesystem::path(xdgConfigHome)
                                   : !home.empty() ? std::filesystem::path(home) / ".config"
                                                   : std::filesystem::path();
    if (!config.empty()) {
        std::ifstream in(config / "user-dirs.dirs", std::ios::binary);
        std::ostringstream text;
        // A file that can't be opened leaves the text empty, which yields no folder and moves on
        // to the next choice.
        if (in) text << in.rdbuf();
        // The configured folder is returned without checking that it exists, unlike ~/Pictures
        // below.
        if (auto dir = picturesDirIn(text.str(), home); !dir.empty()) return dir;
    }
    if (!home.empty() && isFolder(std::filesystem::path(home) / "Pictures"))
        return std::filesystem::path(home) / "Pictures";
    return dataFolder;
}

std::filesystem::path userPicturesFolder(const std::filesystem::path& dataFolder) {
    return picturesFolder(env("HOME"), env("XDG_CONFIG_HOME"), dataFolder);
}

} // namespace kerbside
