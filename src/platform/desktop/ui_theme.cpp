#include "platform/desktop/ui_theme.h"

#include "platform/log/log.h"

#include <array>
#include <filesystem>

namespace kerbside::ui_theme {

namespace {

// Ascending, because font takes the first size that is large enough. The index is shared with both
// font arrays.
constexpr std::array<float, 4> kSizes{18.0f, 28.0f, 42.0f, 64.0f};
std::array<ImFont*, 4> regular{};
std::array<ImFont*, 4> boldFonts{};

// Latin-1 and Latin Extended-A carry every Turkish letter (İ ı ş ğ Ş Ğ ç ö ü), plus the
// general punctuation block and the lira sign.
const ImWchar kRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x2000, 0x206F, 0x20A0, 0x20BF, 0};
// The large sizes draw titles, prices and counters in the game's own words: Latin-1 and the
// six Turkish letters beyond it keep them whole at under half the atlas space.
const ImWchar kTitleRanges[] = {0x0020, 0x00FF, 0x011E, 0x011F, 0x0130, 0x0131, 0x015E, 0x015F, 0};

} // namespace

bool apply() {
    ImGuiIO& io = ImGui::GetIO();
    const char* regularFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    const char* boldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    bool ok = std::filesystem::exists(regularFile) && std::filesystem::exists(boldFile);
    if (ok) {
        ImFontConfig cfg;
        cfg.OversampleV = 1;
        for (size_t i = 0; i < kSizes.size(); ++i) {
            // Oversampling sharpens small glyphs; large ones gain nothing and it doubles
            // their share of the atlas.
            const bool large = kSizes[i] >= 40.0f;
            cfg.OversampleH = large ? 1 : 2;
            const ImWchar* ranges = large ? kTitleRanges : kRanges;
            regular[i] = io.Fonts->AddFontFromFileTTF(regularFile, kSizes[i], &cfg, ranges);
            boldFonts[i] = io.Fonts->AddFontFromFileTTF(boldFile, kSizes[i], &cfg, ranges);
        }
        io.FontDefault = regular[1];
    } else {
        logging::warning("DejaVu Sans not found (fonts-dejavu-core): using the built-in font");
        ImFont* f = io.Fonts->AddFontDefault();
        regular.fill(f);
        boldFonts.fill(f);
    }

    ImGuiStyle& s = ImGui::GetStyle();
    ImGui::StyleColorsDark(&s);
    s.WindowRounding = 14.0f;
    s.PopupRounding = 12.0f;
    s.FrameRounding = 10.0f;
    s.GrabRounding = 10.0f;
    s.WindowBorderSize = 0.0f;
    s.PopupBorderSize = 0.0f;
    s.FrameBorderSize = 0.0f;
    s.WindowPadding = ImVec2(10, 10);
    s.ItemSpacing = ImVec2(8, 6);
    s.TouchExtraPadding = ImVec2(4, 4);
    ImVec4* c = s.Colors;
    c[ImGuiCol_PopupBg] = ImGui::ColorConvertU32ToFloat4(panel);
    c[ImGuiCol_WindowBg] = ImGui::ColorConvertU32ToFloat4(panel);
    c[ImGuiCol_FrameBg] = ImGui::ColorConvertU32ToFloat4(panelLight);
    c[ImGuiCol_FrameBgHovered] = ImVec4(0.24f, 0.28f, 0.34f, 0.95f);
    c[ImGuiCol_FrameBgActive] = ImVec4(0.28f, 0.32f, 0.40f, 1.0f);
    c[ImGuiCol_Header] = ImGui::ColorConvertU32ToFloat4(accentDim);
    c[ImGuiCol_HeaderHovered] = ImVec4(1.0f, 0.69f, 0.125f, 0.55f);
    c[ImGuiCol_HeaderActive] = ImGui::ColorConvertU32ToFloat4(accent);
    c[ImGuiCol_TextSelectedBg] = ImVec4(1.0f, 0.69f, 0.125f, 0.40f);
    c[ImGuiCol_NavHighlight] = ImGui::ColorConvertU32ToFloat4(accent);
    c[ImGuiCol_Text] = ImGui::ColorConvertU32ToFloat4(textColor);
    return ok;
}

// A font may be up to a tenth smaller than asked: 30 needs at least 27 and gets the 28 font, while
// 32 needs 28.8 and gets the 42 one. Beyond the largest size the last font is used, and with the
// arrays still null it is ImGui's current font.
ImFont* font(float pixels, bool bold) {
    auto& set = bold ? boldFonts : regular;
    for (size_t i = 0; i < kSizes.size(); ++i)
        if (kSizes[i] >= pixels * 0.9f && set[i]) return set[i];
    return set.back() ? set.back() : ImGui::GetFont();
}

} // namespace kerbside::ui_theme
