#pragma once
// The device the game runs on: language, display, frame rate, quality, links, cursor.
// The headless device answers from plain settings; the desktop backend overrides it.

#include "platform/device/wall_clock.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kerbside {

struct Resolution {
    int width = 1280;
    int height = 720;
};

class Device {
public:
    virtual ~Device() = default;

    // The system's language as an English name ("English", "Turkish", ...).
    virtual std::string systemLanguage() const { return language_; }
    void setSystemLanguage(std::string l) { language_ = std::move(l); }

    // The display's full size. Headless it is whatever the run says (--display); the window
    // answers with the desktop's mode.
    virtual Resolution screen() const { return screen_; }
    void setScreen(Resolution r) {
        screen_ = r;
        if (!renderingChosen_) rendering_ = r;
    }
    // The size the game renders at: the display's until the game chooses one.
    virtual Resolution rendering() const { return rendering_; }
    virtual void setRendering(Resolution r, bool fullScreen) {
        rendering_ = r;
        fullScreen_ = fullScreen;
        renderingChosen_ = true;
    }
    bool renderingChosen() const { return renderingChosen_; }
    bool fullScreen() const { return fullScreen_; }

    int targetFrameRate() const { return targetFrameRate_; }
    virtual void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // The graphics quality: 0 Low, 1 Medium, 2 High, or Auto (3), which leaves the level and
    // a render scale on top of the chosen resolution to the game (quality_governor.h). Other
    // levels are taken as the nearest fixed one. A new player starts at Auto.
    static constexpr int qualityLevels = 3;
    static constexpr int autoQuality = 3;
    // The level drawn: the fixed one chosen, or Auto's pick.
    int qualityLevel() const { return auto_ ? autoLevel_ : quality_; }
    // What the player chose: 0..2, or autoQuality.
    int qualityChoice() const { return auto_ ? autoQuality : quality_; }
    bool qualityIsAuto() const { return auto_; }
    virtual void setQualityLevel(int level);
    // Auto's pick (kept while a fixed level is chosen, for when Auto is chosen again).
    void setAutoQuality(int level, float renderScale);
    int autoQualityLevel() const { return autoLevel_; }
    float autoRenderScale() const { return autoScale_; }
    // The share of the chosen rendering size drawn: Auto's scale, 1 for a fixed level.
    float renderScale() const { return auto_ ? autoScale_ : 1.0f; }
    // Takes over another device's quality choice and Auto's pick (a window opening).
    void copyQuality(const Device& from);

    // Opens an http or https link in the browser. Anything else is refused and logged;
    // returns whether the link was handed over.
    virtual bool openUrl(const std::string& url);
    // Links handed over so far (headless keeps them; tests read them).
    const std::string& lastOpenedUrl() const { return lastUrl_; }

    // Quality details. Anti-aliasing is a sample count: a request is rounded up to the
    // nearest count the driver offers (0 is off), the largest when none is that high. It
    // starts on; the window smooths edges at Medium and High while it is not 0.
    bool anisotropicFiltering() const { return anisotropic_; }
    virtual void setAnisotropicFiltering(bool on) { anisotropic_ = on; }
    int antiAliasing() const { return antiAliasing_; }
    virtual void setAntiAliasing(int samples);
    // Counts the driver offers, ascending; the desktop asks OpenGL.
    virtual std::vector<int> antiAliasingCounts() const { return {0, 2, 4, 8}; }
    // Textures are drawn at 1 / 2^limit of their size per side (0 full size, at most 3).
    int textureLimit() const { return textureLimit_; }
    virtual void setTextureLimit(int limit);

    // The folder where the game keeps what it writes (the save's folder).
    const std::filesystem::path& persistentDataPath() const { return dataPath_; }
    void setPersistentDataPath(std::filesystem::path p) { dataPath_ = std::move(p); }

    // Offers an image file to the player (the phone's share sheet). Headless it only logs;
    // the desktop opens the file's folder and copies the path. Returns whether it was offered.
    virtual bool shareImage(const std::string& title, const std::string& subject,
                            const std::string& file);
    const std::string& lastSharedFile() const { return lastShared_; }
    // Whether the player can touch the screen (the desktop asks SDL; headless has none).
    virtual bool hasTouchScreen() const { return false; }

    bool cursorVisible() const { return cursorVisible_; }
    virtual void setCursorVisible(bool v) { cursorVisible_ = v; }
    // A captured cursor is hidden and held in the window: the mouse only turns the view.
    bool cursorCaptured() const { return cursorCaptured_; }
    virtual void setCursorCaptured(bool on) { cursorCaptured_ = on; }

    // The wall clock (see wall_clock.h). Headless it moves only by advanceWallClock, which
    // the world calls every frame with the frame's real length; tests may also set it.
    virtual WallTime wallClock() const { return wallClock_; }
    virtual void advanceWallClock(double seconds);
    void setWallClock(WallTime t) { wallClock_ = t; }

protected:
    std::string lastShared_;
    // The window went to or from full screen by itself (a key), with no size chosen.
    void setFullScreenState(bool fullScreen) { fullScreen_ = fullScreen; }
    std::string lastUrl_;

private:
    std::string language_ = "English";
    Resolution screen_;
    Resolution rendering_;
    bool fullScreen_ = false;
    bool renderingChosen_ = false;
    int targetFrameRate_ = 60;
    int quality_ = 2;
    bool auto_ = true;
    int autoLevel_ = 1; // Auto starts at Medium
    float autoScale_ = 1.0f;
    bool cursorVisible_ = true;
    bool cursorCaptured_ = false;
    bool anisotropic_ = false;
    int antiAliasing_ = 4;
    int textureLimit_ = 0;
    std::filesystem::path dataPath_{"."};
    WallTime wallClock_ = headlessWallClockStart();
};

// The one check every opener uses: only http:// and https:// links, no control characters.
bool isWebLink(const std::string& url);

} // namespace kerbside
