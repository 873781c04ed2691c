/*
 * Carries out device requests on an SDL window, with the OpenGL context answering for sample
 * counts. Most setters call the base Device first and then make the matching SDL call. Full screen
 * is read back from the window's own flags, so a change made by either route is seen by the other.
 * A chosen rendering size leaves the window's size alone and only feeds sceneSize.
 */
#include "platform/desktop/desktop_device.h"

#include "platform/device/url_opener.h"
#include "platform/log/log.h"
#include "platform/ui/notices.h"

#include <epoxy/gl.h>

#include <SDL.h>

#include <algorithm>
#include <filesystem>

namespace kerbside {

Resolution DesktopDevice::screen() const {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    // A negative index means SDL could not place the window, so display 0 is asked instead.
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
    // A call that changes only the resolution leaves the window mode untouched.
    if (windowFullScreen() != fullScreen)
        SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool DesktopDevice::windowFullScreen() const {
    // The desktop flag includes the plain full-screen bit, so a nonzero test matches both kinds.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void DesktopDevice::toggleFullScreen() {
    bool now = windowFullScreen();
    SDL_SetWindowFullscreen(window_, now ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    setFullScreenState(!now);
}

glm::ivec2 DesktopDevice::sceneSize(glm::ivec2 window) const {
    glm::ivec2 chosen = window;
    if (renderingChosen()) chosen = glm::ivec2(rendering().width, rendering().height);
    // Auto draws a share of the chosen size; a fixed level draws all of it.
    float scale = renderScale();
    // With 1920x1080 chosen and a scale of 0.75, this gives 1440x810.
    if (scale < 1.0f) chosen = glm::ivec2(glm::round(glm::vec2(chosen) * scale));
    // Within what any driver offers for an offscreen target.
    constexpr int kLargest = 8192;
    // The lower bound keeps a window of zero size from asking for an empty target.
    return glm::clamp(chosen, glm::ivec2(1), glm::ivec2(kLargest));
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
    std::string error;
    if (openUrlWithDesktopHandler(url, error)) return true;
    logging::warning("could not start xdg-open for " + url + ": " + error);
    return false;
}

bool DesktopDevice::shareImage(const std::string& title, const std::string& subject,
                               const std::string& file) {
    Device::shareImage(title, subject, file);
    std::string folder = std::filesystem::path(file).parent_path().string();
    std::string error;
    bool opened = openFolderWithDesktopHandler(folder, error);
    if (!opened) logging::warning("could not open the folder of " + file + ": " + error);
    bool copied = SDL_SetClipboardText(file.c_str()) == 0;
    if (!copied) logging::warning(std::string("could not copy the path: ") + SDL_GetError());
    if (notices_)
        notices_->show({"share",
                        copied ? "Image saved; its path is on the clipboard" : "Image saved", file,
                        true});
    // Either result counts as shared: the folder opened or the path copied.
    return opened || copied;
}

std::vector<int> DesktopDevice::antiAliasingCounts() const {
    // Needs a current OpenGL context; if the query writes nothing, the list is just 0.
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    std::vector<int> counts{0};
    // Doubles up to the limit: 8 gives 0, 2, 4, 8, and 6 gives 0, 2, 4.
    for (int n = 2; n <= most; n *= 2)
        counts.push_back(n);
    return counts;
}

bool DesktopDevice::hasTouchScreen() const {
    return SDL_GetNumTouchDevices() > 0;
}

} // namespace kerbside
