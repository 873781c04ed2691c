#pragma once
// Draws the advertising SDK's screen with Dear ImGui: the banner strip at the top, beneath the
// game's interface (the layout keeps controls off it; a modal dimmer covers it), and the
// full-screen panel above everything (creative, "Ad" badge, countdown, close button). The
// panel takes every tap while it is up; only its close button does anything.

#include <glm/glm.hpp>

#include <string>
#include <utility>

namespace kerbside {

class AdService;
class GlTextureCache;

class AdRenderer {
public:
    explicit AdRenderer(GlTextureCache& textures) : textures_(textures) {}

    // Between ImGui::NewFrame and ImGui::Render, after the game's interface. Returns whether
    // the pointer is over an ad that takes it; `modalUp` while a modal panel holds the player.
    bool build(AdService& ads, glm::vec2 screen, glm::vec2 pointer, bool modalUp);
    // The "Ad" badge as the player reads it.
    void setBadge(std::string text) { badge_ = std::move(text); }

private:
    bool drawBanner(AdService& ads, glm::vec2 screen, glm::vec2 pointer, bool modalUp);
    void drawOverlay(AdService& ads, glm::vec2 screen);

    GlTextureCache& textures_;
    std::string badge_ = "Ad";
};

} // namespace kerbside
