#pragma once
// The device as the desktop sees it: the display's size (the desktop mode), the rendering
// size the game chose, full screen, the cursor and links opened in the user's browser.

#include "platform/device/device.h"

#include <glm/glm.hpp>

struct SDL_Window;

namespace kerbside {

class Notices;

class DesktopDevice : public Device {
public:
    explicit DesktopDevice(SDL_Window* window) : window_(window) {}

    Resolution screen() const override;
    void setRendering(Resolution r, bool fullScreen) override;
    void setCursorVisible(bool v) override;
    void setCursorCaptured(bool on) override;
    bool hasTouchScreen() const override;
    bool openUrl(const std::string& url) override;
    // Opens the file's folder in the file manager, copies its path to the clipboard and
    // tells the player so.
    bool shareImage(const std::string& title, const std::string& subject,
                    const std::string& file) override;
    // Sample counts the window's OpenGL offers.
    std::vector<int> antiAliasingCounts() const override;
    void setNotices(Notices* notices) { notices_ = notices; }
    // The system clock; frames do not move it.
    WallTime wallClock() const override { return WallClock::now(); }
    void advanceWallClock(double) override {}

    void toggleFullScreen();
    bool windowFullScreen() const;
    // The size the scene is drawn at for a window (drawable pixels): the rendering size the
    // game chose, or the window's own until it chooses one. A phone renders fewer pixels and
    // stretches them; the window does the same instead of changing its size on screen.
    glm::ivec2 sceneSize(glm::ivec2 window) const;

private:
    SDL_Window* window_;
    Notices* notices_ = nullptr;
};

} // namespace kerbside
