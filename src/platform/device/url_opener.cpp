#include "platform/device/url_opener.h"

#include "platform/device/device.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace kerbside {

namespace {

bool spawnHandler(const std::string& argument, std::string& error);

} // namespace

bool openUrlWithDesktopHandler(const std::string& url, std::string& error) {
    if (!isWebLink(url)) {
        error = "only http and https links are opened";
        return false;
    }
    return spawnHandler(url, error);
}

bool openFolderWithDesktopHandler(const std::string& folder, std::string& error) {
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) {
        error = "\"" + folder + "\" is not a folder";
        return false;
    }
    // An absolute path, so a folder named like an option is never read as one.
    return spawnHandler(std::filesystem::absolute(folder, ec).string(), error);
}

namespace {

bool spawnHandler(const std::string& argument, std::string& error) {
    std::string program = "xdg-open";
    std::string link = argument;
    char* argv[] = {program.data(), link.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        error = std::string("cannot start xdg-open: ") + std::strerror(rc);
        return false;
    }
    // The handler may take a moment; wait for it off the main thread so it leaves no zombie.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace

} // namespace kerbside
