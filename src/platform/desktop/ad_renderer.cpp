/*
 * Draws the ad service's current screen state through ImGui, afresh each frame. The entry point
 * picks either the full-screen overlay or the banner, so the two are not drawn in the same frame.
 * Both scale their measures by the window's height, get their picture from the shared texture
 * cache and carry the same badge. Pictures go straight into draw lists, while invisible buttons in
 * bare windows do the hit testing. A tap on a usable close button goes back to the service, which
 * owns the ad state.
 */
#include "platform/desktop/ad_renderer.h"

#include "platform/ads/ad_interface.h"

#include "platform/ads/ad_service.h"
#include "platform/desktop/gl_texture_cache.h"
#include "platform/desktop/ui_theme.h"
#include "platform/log/log.h"
#include "platform/render/texture.h"

#include <imgui.h>

#include <algorithm>
#include <cstdint>

namespace kerbside {

namespace {

// Windows with these flags paint nothing of their own: they are there to hold the invisible
// buttons and, for the overlay, the draw list.
constexpr ImGuiWindowFlags layerFlags =
    ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
    ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove |
    ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoFocusOnAppearing;

constexpr ImU32 badgeColor = IM_COL32(255, 204, 0, 255);
constexpr ImU32 badgeText = IM_COL32(20, 20, 20, 255);

// Device-independent pixels to window pixels: a 720-pixel-high window counts as a phone's
// 1x screen.
float density(glm::vec2 screen) {
    // A height of 1080 gives 1.5; 480 would give 0.67 and is held at 1, and anything from 2160 up
    // gives 3.
    return std::clamp(screen.y / 720.0f, 1.0f, 3.0f);
}

ImTextureID textureId(GlTextureCache& cache, const Texture* t) {
    return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(cache.get(t)));
}

// Measures the text with the font and size it is drawn in, so the box fits whatever badge text is
// set. At 18 pixels the padding is 6.3 on the left and right and about 2.2 above and below.
void drawBadge(ImDrawList* dl, ImVec2 at, float px, const std::string& text) {
    ImFont* f = ui_theme::font(px, true);
    ImVec2 size = f->CalcTextSizeA(px, FLT_MAX, 0.0f, text.c_str());
    ImVec2 pad(px * 0.35f, px * 0.12f);
    dl->AddRectFilled(at, ImVec2(at.x + size.x + pad.x * 2, at.y + size.y + pad.y * 2), badgeColor,
                      px * 0.2f);
    dl->AddText(f, px, ImVec2(at.x + pad.x, at.y + pad.y), badgeText, text.c_str());
}

} // namespace

// With the overlay up the answer is true wherever the pointer is, so the game beneath gets no
// taps.
bool AdRenderer::build(AdService& ads, glm::vec2 screen, glm::vec2 pointer, bool modalUp) {
    if (ads.screen().overlay.up) {
        drawOverlay(ads, screen);
        return true;
    }
    return drawBanner(ads, screen, pointer, modalUp);
}

bool AdRenderer::drawBanner(AdService& ads, glm::vec2 screen, glm::vec2 pointer, bool modalUp) {
    const AdScreen::Banner& b = ads.screen().banner;
    if (!b.shown || !b.image) return false;
    float d = density(screen);
    // The rectangle holds left, top, width and height, measured from the top left as ImGui does.
    glm::vec4 r = bannerRect(ads.screen(), screen);
    ImVec2 size(r.z, r.w);
    ImVec2 min(r.x, r.y);
    ImVec2 max(min.x + size.x, min.y + size.y);
    // Beneath the whole interface, so a modal panel's dimmer and any panel above cover it.
    ImDrawList* dl = ImGui::GetBackgroundDrawList();
    dl->AddImage(textureId(textures_, b.image.get()), min, max);
    drawBadge(dl, ImVec2(min.x + 3 * d, min.y + 3 * d), 11.0f * d, badge_);
    // Dimmed behind a modal panel it takes no taps, as nothing else there does.
    if (modalUp) return false;
    ImGui::SetNextWindowPos(min);
    ImGui::SetNextWindowSize(size);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##adBanner", nullptr, layerFlags);
    // Begin has already taken both values into the window, so they are popped at once and do not
    // reach windows opened later. With no padding or border the button covers the picture exactly.
    ImGui::PopStyleVar(2);
    // A tap on the banner would open the sponsor's page; this SDK opens nothing.
    ImGui::InvisibleButton("##banner", size);
    ImGui::End();
    // Pointer in screen pixels from the bottom left.
    float y = screen.y - pointer.y;
    return pointer.x >= min.x && pointer.x <= max.x && y >= min.y && y <= max.y;
}

void AdRenderer::drawOverlay(AdService& ads, glm::vec2 screen) {
    const AdScreen::Overlay& o = ads.screen().overlay;
    float d = density(screen);
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(screen.x, screen.y));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::Begin("##adOverlay", nullptr, layerFlags);
    ImGui::PopStyleVar(2);
    // Focusing on each frame also brings the window to the front, above any game window that was
    // opened or clicked since.
    ImGui::SetWindowFocus();
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRectFilled(ImVec2(0, 0), ImVec2(screen.x, screen.y), IM_COL32(8, 8, 10, 255));

    // The creative, as large as fits, centred.
    if (o.image && o.image->width > 0 && o.image->height > 0) {
        // The smaller ratio keeps the whole picture visible. A 1080x1920 picture in a 1280x720
        // window gets min(1.185, 0.375) = 0.375, so it is drawn 405x720 with its left edge at
        // 437.5. The size check above keeps zero out of these divisions.
        float s = std::min(screen.x / o.image->width, screen.y / o.image->height);
        ImVec2 size(o.image->width * s, o.image->height * s);
        ImVec2 min((screen.x - size.x) * 0.5f, (screen.y - size.y) * 0.5f);
        dl->AddImage(textureId(textures_, o.image.get()), min,
                     ImVec2(min.x + size.x, min.y + size.y));
    }
    // Catches every tap that is not the close button's.
    ImGui::SetCursorScreenPos(ImVec2(0, 0));
    ImGui::InvisibleButton("##adBody", ImVec2(screen.x, screen.y));
    // Lets the close button, submitted later over the same area, take the hover; without it the
    // body button would keep the tap.
    ImGui::SetItemAllowOverlap();

    drawBadge(dl, ImVec2(16 * d, 16 * d), 18.0f * d, badge_);

    // Top right: the countdown, then the close button.
    float px = 20.0f * d;
    ImFont* f = ui_theme::font(px, true);
    ImVec2 closeSize(110 * d, 40 * d);
    ImVec2 closeMin(screen.x - closeSize.x - 16 * d, 16 * d);
    ImVec2 closeMax(closeMin.x + closeSize.x, closeMin.y + closeSize.y);
    if (!o.countdown.empty()) {
        ImVec2 ts = f->CalcTextSizeA(px, FLT_MAX, 0.0f, o.countdown.c_str());
        // Half the pill's width: half the text plus a margin, but at least 22 units. At density 1
        // a 60-pixel text gives 40. The centre is then set back by this amount, so the gap to the
        // close button stays at 12 units however long the text is.
        float r = std::max(ts.x * 0.5f + 10 * d, 22 * d);
        ImVec2 c(closeMin.x - r - 12 * d, closeMin.y + closeSize.y * 0.5f);
        dl->AddRectFilled(ImVec2(c.x - r, c.y - 20 * d), ImVec2(c.x + r, c.y + 20 * d),
                          IM_COL32(0, 0, 0, 170), 20 * d);
        dl->AddText(f, px, ImVec2(c.x - ts.x * 0.5f, c.y - ts.y * 0.5f), ui_theme::textColor,
                    o.countdown.c_str());
    }
    ImGui::SetCursorScreenPos(closeMin);
    // Submitted even while closing is not allowed; the usable flag then only dims the colours and
    // makes the click below count for nothing.
    bool clicked = ImGui::InvisibleButton("##adClose", closeSize);
    ImU32 fill = !o.closeUsable           ? IM_COL32(60, 60, 64, 200)
                 : ImGui::IsItemHovered() ? IM_COL32(255, 255, 255, 255)
                                          : IM_COL32(235, 235, 240, 240);
    dl->AddRectFilled(closeMin, closeMax, fill, 8 * d);
    ImVec2 ts = f->CalcTextSizeA(px, FLT_MAX, 0.0f, AdScreen::closeText);
    dl->AddText(
        f, px,
        ImVec2(closeMin.x + (closeSize.x - ts.x) * 0.5f, closeMin.y + (closeSize.y - ts.y) * 0.5f),
        o.closeUsable ? IM_COL32(20, 20, 24, 255) : IM_COL32(150, 150, 156, 255),
        AdScreen::closeText);
    if (clicked && o.closeUsable) {
        std::string why;
        // Comes after the last read of o, which refers to the service's own state. When the
        // service declines, its reason is only logged.
        if (!ads.tapClose(why)) logging::info("ads: " + why);
    }
    ImGui::End();
}

} // namespace kerbside
