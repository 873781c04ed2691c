#pragma once
// The interface's own look: DejaVu Sans at a few sizes with the Turkish letters, dark
// translucent rounded panels and one accent colour.

#include <imgui.h>

namespace kerbside::ui_theme {

inline constexpr ImU32 panel = IM_COL32(18, 22, 30, 210);
inline constexpr ImU32 panelLight = IM_COL32(44, 52, 66, 230);
inline constexpr ImU32 accent = IM_COL32(255, 176, 32, 255);
inline constexpr ImU32 accentDim = IM_COL32(255, 176, 32, 90);
inline constexpr ImU32 textColor = IM_COL32(240, 242, 246, 255);
inline constexpr ImU32 disabledVeil = IM_COL32(40, 40, 44, 150);
inline constexpr ImU32 modalVeil = IM_COL32(0, 0, 0, 110);
inline constexpr ImU32 listBackground = IM_COL32(30, 36, 46, 255); // opaque: nothing shows through

// Loads the fonts into ImGui's atlas and sets the style. Returns false when the font files
// are missing (ImGui's own font is used then).
bool apply();
// The loaded font closest to (and not smaller than) a pixel size.
ImFont* font(float pixels, bool bold);

} // namespace kerbside::ui_theme
