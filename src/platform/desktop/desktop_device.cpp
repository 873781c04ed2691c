#include "platform/desktop/desktop_device.h"

#include "platform/log/log.h"

#include <SDL.h>

#include <algorithm>

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace kerbside {

Resolution DesktopDevice::screen() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return Device::screen();
    return {mode.w, mode.h};
}

void DesktopDevice::setRendering(Resolution r, bool fullScreen) {
    if (r.width <= 0 || r.height <= 0) {
        logging::warning("ignored rendering resolution " + std::to_string(r.width) + "x" +
                         std::to_string(r.height));
        return;
    }
    Device::setRendering(r, fullScreen);
    if (windowFullScreen() != fullScreen)
        SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool DesktopDevice::windowFullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopDevice::toggleFullScreen() {
    bool now = windowFullScreen();
    SDL_SetWindowFullscreen(window_, now ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    setFullScreenState(!now);
}

glm::ivec2 DesktopDevice::sceneSize(glm::ivec2 window) const {
    if (!renderingChosen()) return window;
    // Within what any driver offers for an offscreen target.
    constexpr int kLargest = 8192;
    Resolution r = rendering();
    return glm::clamp(glm::ivec2(r.width, r.height), glm::ivec2(1), glm::ivec2(kLargest));
}

void DesktopDevice::setCursorVisible(bool v) {
    Device::setCursorVisible(v);
    SDL_ShowCursor(v ? SDL_ENABLE : SDL_DISABLE);
}

void DesktopDevice::setCursorCaptured(bool on) {
    if (on == cursorCaptured()) return;
    Device::setCursorCaptured(on);
    SDL_SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE);
}

bool DesktopDevice::openUrl(const std::string& url) {
    if (!Device::openUrl(url)) return false;
    // An argument vector, never a shell: the link cannot become a command.
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        logging::warning("could not start xdg-open for " + url);
        return false;
    }
    // xdg-open hands over to the browser and returns quickly; reap it so no zombie stays.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

} // namespace kerbside
