#pragma once
// The device as the desktop sees it: the display's size, the window's rendering size, full
// screen, the cursor and links opened in the user's browser.

#include "platform/device/device.h"

struct SDL_Window;

namespace kerbside {

class DesktopDevice : public Device {
public:
    explicit DesktopDevice(SDL_Window* window) : window_(window) {}

    Resolution screen() const override;
    Resolution rendering() const override;
    void setRendering(Resolution r, bool fullScreen) override;
    void setCursorVisible(bool v) override;
    bool openUrl(const std::string& url) override;
    // The system clock; frames do not move it.
    WallTime wallClock() const override { return WallClock::now(); }
    void advanceWallClock(double) override {}

    void toggleFullScreen();
    // The share of the window's pixels the scene is drawn at (0.25..1): the asked rendering
    // size against the display's. The window keeps its size; the picture is stretched.
    float renderScale() const { return renderScale_; }

private:
    SDL_Window* window_;
    float renderScale_ = 1.0f;
};

} // namespace kerbside
