/*
 * Lays the notices out as ImGui windows, centred and stacked downwards, with sizes scaled by the
 * screen's height. Each pass of the loop pushes the panel's style, fills its window and moves y
 * down by that window's height for the next one. A click on a button only records the notice's id;
 * the removal waits until the loop is done.
 */
#include "platform/desktop/notice_renderer.h"

#include "platform/desktop/ui_theme.h"
#include "platform/ui/notices.h"

#include <imgui.h>

#include <algorithm>
#include <string>

namespace kerbside {

bool drawNotices(Notices& notices, glm::vec2 screen, float top) {
    if (notices.all().empty()) return false;
    // Sizes are written for a screen 720 pixels high: 1920x1080 gives a scale of 1.5 and a width
    // of 1140, the smaller of 1860 and 1140.
    const float scale = std::clamp(screen.y / 720.0f, 0.6f, 3.0f);
    const float width = std::min(screen.x - 40.0f * scale, 760.0f * scale);
    float y = top + 24.0f * scale;
    bool over = false;
    std::string closed;
    // Copied: "OK" removes its notice while this walks them.
    auto shown = notices.all();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const Notice& n = shown[i];
        ImGui::SetNextWindowPos(ImVec2((screen.x - width) * 0.5f, y));
        ImGui::SetNextWindowSize(ImVec2(width, 0.0f));
        ImGui::PushStyleColor(ImGuiCol_WindowBg, ImGui::ColorConvertU32ToFloat4(ui_theme::panel));
        ImGui::PushStyleColor(ImGuiCol_Border, ImGui::ColorConvertU32ToFloat4(ui_theme::accent));
        ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 2.0f * scale);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 10.0f * scale);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(18.0f * scale, 14.0f * scale));
        // ImGui tells windows apart by name, so the notice's id keeps the panels separate.
        std::string name = "##notice-" + n.id;
        ImGui::Begin(name.c_str(), nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize |
                         ImGuiWindowFlags_NoNav);
        ImGui::PushTextWrapPos(width - 18.0f * scale);
        const float titlePx = 24.0f * scale, detailPx = 18.0f * scale;
        ImFont* bold = ui_theme::font(titlePx, true);
        ImGui::PushFont(bold);
        // The font's own size can differ from the one wanted, and the ratio makes up for it: 36
        // pixels from a font of 24 needs 1.5.
        ImGui::SetWindowFontScale(titlePx / bold->FontSize);
        ImGui::PushStyleColor(ImGuiCol_Text, ImGui::ColorConvertU32ToFloat4(ui_theme::accent));
        // Passed through "%s" so that a percent sign in the text is not read as a format.
        ImGui::TextWrapped("%s", notices.say(n.title).c_str());
        ImGui::PopStyleColor();
        ImGui::PopFont();
        if (!n.detail.empty()) {
            ImFont* plain = ui_theme::font(detailPx, false);
            ImGui::PushFont(plain);
            ImGui::SetWindowFontScale(detailPx / plain->FontSize);
            ImGui::TextWrapped("%s", n.detail.c_str());
            ImGui::PopFont();
        }
        if (n.dismissable) {
            ImGui::Dummy(ImVec2(0, 4.0f * scale));
            // Right-aligns the button: at scale 1 and width 760 it spans 622 to 742, leaving the
            // 18 of padding.
            ImGui::SetCursorPosX(width - 18.0f * scale - 120.0f * scale);
            ImGui::PushStyleColor(ImGuiCol_Button,
                                  ImGui::ColorConvertU32ToFloat4(ui_theme::panelLight));
            std::string ok = notices.say("OK");
            if (ImGui::Button(ok.c_str(), ImVec2(120.0f * scale, 40.0f * scale))) closed = n.id;
            ImGui::PopStyleColor();
        }
        ImGui::SetWindowFontScale(1.0f);
        ImGui::PopTextWrapPos();
        // Read before End, while this panel is still ImGui's current window.
        y += ImGui::GetWindowHeight() + 12.0f * scale;
        // The flag lets the panel count as hovered even while an item pressed elsewhere holds the
        // mouse.
        if (ImGui::IsWindowHovered(ImGuiHoveredFlags_AllowWhenBlockedByActiveItem)) over = true;
        ImGui::End();
        ImGui::PopStyleVar(3);
        ImGui::PopStyleColor(2);
    }
    if (!closed.empty()) notices.clear(closed);
    return over;
}

} // namespace kerbside
