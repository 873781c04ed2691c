/*
 * Draws the scene's canvases as ImGui draw commands inside one bare window the size of the screen.
 * build first hands the pointer and keys to UiPointer, so that hover, press and focus are settled
 * before drawObject walks each canvas's tree and reads them. The walk sets the modal panel aside,
 * and build draws it afterwards, over the veil; drawOpenList comes last so that a list covers
 * everything. Text fields go the other way: ImGui edits them during the walk, and the result is
 * written back to the component there and then.
 */
#include "platform/desktop/ui_renderer.h"

#include "platform/desktop/gl_texture_cache.h"
#include "platform/desktop/ui_theme.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/modal_panels.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace kerbside {

namespace {

constexpr float kPi = 3.14159265f;

ImU32 toColor(glm::vec4 c) {
    c = glm::clamp(c, glm::vec4(0.0f), glm::vec4(1.0f));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

struct Box {
    ImVec2 min, max;
    float w() const { return max.x - min.x; }
    float h() const { return max.y - min.y; }
};

// Scene rectangles have their origin at the bottom left, ImGui at the top left, so the top and
// bottom edges swap roles. On a screen 1080 high, y from 100 to 150 becomes 930 to 980. x is the
// same in both.
Box toBox(const Rect& r, float screenHeight) {
    return {ImVec2(r.min.x, screenHeight - r.max.y), ImVec2(r.max.x, screenHeight - r.min.y)};
}

// Looks only at the component's own switch; drawObject has already turned away objects that are
// inactive.
bool live(const Component* c) {
    return c && c->enabled();
}

void drawImage(ImDrawList* dl, const Image& img, Box b, float scale, GlTextureCache& textures) {
    ImU32 col = toColor(img.color);
    // Held to half the shorter side: a 200 by 40 box asking for 30 gets 20, a full pill end.
    float round = std::min(img.cornerRadius * scale, std::min(b.w(), b.h()) * 0.5f);
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    Box shown = b;
    ImVec2 uvMax(1, 1);
    switch (img.fillMethod) {
    // The texture is cut by the same share as the box, so filling uncovers the picture rather than
    // stretching it: a quarter of a 200 pixel bar is 50 pixels wide and shows u from 0 to 0.25.
    case FillMethod::Horizontal:
        shown.max.x = b.min.x + b.w() * fill;
        uvMax.x = fill;
        break;
    case FillMethod::Vertical: // fills upwards
        shown.min.y = b.max.y - b.h() * fill;
        break;
    case FillMethod::Radial: {
        // Leaves before any path point is added, since points stay in the draw list until a fill
        // or stroke clears them.
        if (fill <= 0.0f) return;
        ImVec2 c((b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f);
        float r = std::min(b.w(), b.h()) * 0.5f;
        // Starts at twelve o'clock. With y pointing down, growing angles run clockwise, so a fill
        // of 0.25 ends at three o'clock.
        float start = -kPi * 0.5f;
        dl->PathLineTo(c);
        dl->PathArcTo(c, r, start, start + fill * 2.0f * kPi, 48);
        dl->PathFillConvex(col);
        return;
    }
    case FillMethod::None:
        break;
    }
    if (shown.w() <= 0.0f || shown.h() <= 0.0f) return;
    // A texture id of 0 means there is nothing to sample, and the image becomes a plain rectangle
    // in its colour.
    if (GLuint id = textures.get(img.texture)) {
        // The lower part of the picture is what remains: a fill of 0.25 shows v from 0.75 to 1.
        ImVec2 uvMin(0, img.fillMethod == FillMethod::Vertical ? 1.0f - fill : 0.0f);
        dl->AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(id)), shown.min,
                            shown.max, uvMin, uvMax, col, round);
    } else {
        dl->AddRectFilled(shown.min, shown.max, col, round);
    }
}

void drawText(ImDrawList* dl, const Text& t, Box b, float scale) {
    if (t.text.empty()) return;
    float px = std::max(6.0f, t.fontSize * scale);
    // The font may be baked at another size than px, so measuring and drawing below pass px or its
    // ratio to FontSize.
    ImFont* f = ui_theme::font(px, t.bold);
    // Break into lines that fit the box, then place them by the alignment, centred upright.
    std::vector<std::pair<const char*, const char*>> lines;
    const char* s = t.text.c_str();
    const char* end = s + t.text.size();
    // Never narrower than one font size, so a collapsed box doesn't wrap against a zero or
    // negative width.
    float wrap = std::max(b.w(), px);
    while (s < end) {
        const char* nl = std::find(s, end, '\n');
        const char* p = s;
        while (p < nl) {
            const char* cut = f->CalcWordWrapPositionA(px / f->FontSize, p, nl, wrap);
            // Each round must move on by at least one byte, or a wrap position equal to p would
            // loop for ever.
            if (cut == p) cut = p + 1;
            lines.emplace_back(p, cut);
            p = cut;
            // Spaces at a break are dropped, otherwise the next line would start indented.
            while (p < nl && *p == ' ')
                ++p;
        }
        // A blank line keeps its height: "a", two newlines and "b" give three lines. A single
        // newline at the very end adds none.
        if (nl == s) lines.emplace_back(s, s);
        s = nl < end ? nl + 1 : end;
    }
    float lineH = px * 1.15f;
    // Text taller than its box spills equally above and below. Four lines at 20 pixels take 92, so
    // in a box of 60 they start 16 above it, still inside the clip's margin of one font size.
    float y = b.min.y + (b.h() - lineH * lines.size()) * 0.5f;
    ImU32 col = toColor(t.color);
    dl->PushClipRect(ImVec2(b.min.x - px, b.min.y - px), ImVec2(b.max.x + px, b.max.y + px), true);
    for (auto [a, z] : lines) {
        float w = f->CalcTextSizeA(px, FLT_MAX, 0.0f, a, z).x;
        float x = t.alignment == TextAlign::Left    ? b.min.x
                  : t.alignment == TextAlign::Right ? b.max.x - w
                                                    : b.min.x + (b.w() - w) * 0.5f;
        // Whole pixels keep the glyphs sharp.
        dl->AddText(f, px, ImVec2(std::floor(x), std::floor(y + (lineH - px) * 0.5f)), col, a, z);
        y += lineH;
    }
    dl->PopClipRect();
}

} // namespace

// Wants a scene rectangle, not a Box: at_ keeps the bottom-left origin, and is only current once
// build has set it.
bool UiRenderer::hit(const Rect& r) const {
    return r.contains(at_);
}

bool UiRenderer::build(Scene& scene, glm::vec2 screen, glm::vec2 pointer) {
    screen_ = screen;
    at_ = pointer;
    ImGuiIO& io = ImGui::GetIO();
    std::vector<UiKey> keys;
    // While ImGui takes typing, space and arrows belong to the text and must not also press or
    // move things in the interface.
    if (!io.WantTextInput) {
        static constexpr std::pair<ImGuiKey_, UiKey> keyMap[] = {
            {ImGuiKey_LeftArrow, UiKey::Left}, {ImGuiKey_RightArrow, UiKey::Right},
            {ImGuiKey_UpArrow, UiKey::Up},     {ImGuiKey_DownArrow, UiKey::Down},
            {ImGuiKey_Enter, UiKey::Enter},    {ImGuiKey_Space, UiKey::Space},
            {ImGuiKey_Escape, UiKey::Escape}};
        for (auto [imKey, key] : keyMap)
            if (ImGui::IsKeyPressed(ImGui::GetKeyIndex(imKey), true)) keys.push_back(key);
    }
    // Has to come before any drawing, which asks pointer_ who is on top, pressed, focused and
    // modal.
    pointer_.update(scene, screen, pointer, io.MouseDown[0], keys);

    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(screen.x, screen.y));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##interface", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoScrollWithMouse);
    // The padding is read when the window begins, so it can be dropped straight after.
    ImGui::PopStyleVar();
    // Cleared each frame and set again by the walk, so it can't keep pointing at a panel that has
    // since been destroyed.
    modal_ = nullptr;
    for (Canvas* canvas : canvasesInDrawOrder(scene))
        drawObject(canvas->object(), canvas->scaleFor(screen));
    if (modal_) {
        // A modal panel dims what lies beneath it, which it also holds off.
        const Image* dialog = modal_->get<Image>();
        if (dialog && dialog->dimBehind)
            ImGui::GetWindowDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(screen.x, screen.y),
                                                      ui_theme::modalVeil);
        // Without this flag drawObject would set the panel aside once more and draw nothing.
        drawingModal_ = true;
        drawObject(*modal_, modalScale_);
        drawingModal_ = false;
    }
    drawOpenList();
    ImGui::End();
    return pointer_.overInterface() || io.WantTextInput;
}

// The open dropdown's options, above everything: opaque, the current one marked.
void UiRenderer::drawOpenList() {
    auto* o = static_cast<Object*>(IdTable::lookup(pointer_.openList()));
    auto* dd = o ? o->get<Dropdown>() : nullptr;
    if (!dd) return;
    Box b = toBox(pointer_.listRect(), screen_.y);
    ImDrawList* dl = ImGui::GetWindowDrawList();
    float row = pointer_.listRowHeight();
    // The text size follows from the row height: a row of 48 gives 30.
    float px = std::clamp(row / 1.6f, 8.0f, 64.0f);
    ImFont* f = ui_theme::font(px, false);
    dl->AddRectFilled(ImVec2(b.min.x + 3, b.min.y + 4), ImVec2(b.max.x + 3, b.max.y + 4),
                      IM_COL32(0, 0, 0, 90), 8.0f); // a shadow lifts it off the panel
    dl->AddRectFilled(b.min, b.max, ui_theme::listBackground, 8.0f);
    dl->AddRect(b.min, b.max, ui_theme::accentDim, 8.0f, 0, 1.5f);
    for (int i = 0; i < static_cast<int>(dd->options.size()); ++i) {
        ImVec2 r0(b.min.x + 4.0f, b.min.y + 4.0f + row * i), r1(b.max.x - 4.0f, r0.y + row);
        bool current = i == dd->value();
        if (i == pointer_.hoveredOption())
            dl->AddRectFilled(r0, r1, IM_COL32(255, 255, 255, 36), 6.0f);
        if (current) {
            dl->AddRectFilled(r0, ImVec2(r0.x + 5.0f, r1.y), ui_theme::accent, 2.0f);
            // A tick at the right marks the option that is set.
            float cx = r1.x - px * 0.9f, cy = (r0.y + r1.y) * 0.5f;
            dl->AddPolyline(std::array<ImVec2, 3>{ImVec2(cx - px * 0.3f, cy),
                                                  ImVec2(cx - px * 0.08f, cy + px * 0.22f),
                                                  ImVec2(cx + px * 0.32f, cy - px * 0.25f)}
                                .data(),
                            3, ui_theme::accent, 0, std::max(2.0f, px * 0.12f));
        }
        // A long option is cut at its row instead of running out over the list's edge.
        dl->PushClipRect(r0, r1, true);
        dl->AddText(f, px, ImVec2(r0.x + px * 0.6f, (r0.y + r1.y - px) * 0.5f),
                    current ? ui_theme::accent : ui_theme::textColor, dd->optionText(i).c_str());
        dl->PopClipRect();
    }
}

// Draws the object's own parts, then its children over them in order. An inactive or destroyed
// object takes its whole subtree with it; one without a RectTransform draws nothing itself but
// still passes the walk on. The scale is the canvas's, handed down unchanged.
void UiRenderer::drawObject(Object& o, float scale) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    if (&o == pointer_.modal() && !drawingModal_) {
        modal_ = &o; // drawn last, above all the rest
        // The return below skips the children too, so the scale is kept for drawing the whole
        // panel later.
        modalScale_ = scale;
        return;
    }
    if (auto* rt = o.get<RectTransform>()) {
        Rect r = rt->screenRect(screen_);
        Box b = toBox(r, screen_.y);
        const bool onTop = pointer_.top() == o.id();
        const bool held = pointer_.pressed() == o.id();
        const bool focused = pointer_.focused() == o.id();

        auto* img = o.get<Image>();
        if (live(img)) drawImage(dl, *img, b, scale, textures_);
        float round = 12.0f * scale + 4.0f;
        auto veil = [&](ImU32 colour, float radius) {
            dl->AddRectFilled(b.min, b.max, colour, radius);
        };
        auto focusRing = [&](float radius) {
            if (focused) dl->AddRect(b.min, b.max, ui_theme::accent, radius, 0, 2.0f);
        };

        if (auto* button = o.get<Button>(); live(button)) {
            if (!live(img)) dl->AddRectFilled(b.min, b.max, ui_theme::accent, round);
            // Veils and focus ring follow the image's corners where there is one, so they don't
            // stick out past it.
            float r2 = live(img) ? std::min(img->cornerRadius * scale, b.h() * 0.5f) : round;
            // Disabled wins over pressed, and pressed over hover. A press dragged off the button
            // loses its dark veil until the pointer comes back.
            if (!button->interactable)
                veil(ui_theme::disabledVeil, r2);
            else if (held && onTop)
                veil(IM_COL32(0, 0, 0, 60), r2);
            else if (onTop)
                veil(IM_COL32(255, 255, 255, 28), r2);
            focusRing(r2);
        }

        if (auto* slider = o.get<Slider>(); live(slider)) {
            // The track is worked out from the scene rectangle, but only its x values and sizes
            // are used, so no flip is needed; the height comes from the box.
            SliderTrack t = UiPointer::sliderTrack(r);
            float h = t.thickness, knob = t.knobRadius;
            float x0 = t.x0, x1 = t.x1;
            float cy = (b.min.y + b.max.y) * 0.5f;
            // On a track from 100 to 300, a value of 0.25 puts the knob at 150.
            float kx = x0 + (x1 - x0) * std::clamp(slider->normalizedValue(), 0.0f, 1.0f);
            dl->AddRectFilled(ImVec2(x0, cy - h * 0.5f), ImVec2(x1, cy + h * 0.5f),
                              ui_theme::panelLight, h);
            dl->AddRectFilled(ImVec2(x0, cy - h * 0.5f), ImVec2(kx, cy + h * 0.5f),
                              ui_theme::accent, h);
            dl->AddCircleFilled(
                ImVec2(kx, cy), knob,
                held || onTop ? IM_COL32(255, 255, 255, 255) : IM_COL32(236, 238, 242, 255), 32);
            dl->AddCircle(ImVec2(kx, cy), knob, ui_theme::accent, 32, focused ? 3.5f : 2.0f);
            if (!slider->interactable) veil(ui_theme::disabledVeil, round);
        }

        if (auto* toggle = o.get<Toggle>(); live(toggle)) {
            // A switch at the left of the rectangle; the label is a child text.
            float h = std::min(b.h(), 60.0f * scale + 12.0f);
            float w = h * 1.8f;
            ImVec2 p0(b.min.x, (b.min.y + b.max.y - h) * 0.5f), p1(p0.x + w, p0.y + h);
            bool on = toggle->isOn();
            dl->AddRectFilled(p0, p1, on ? ui_theme::accent : ui_theme::panelLight, h * 0.5f);
            // The knob sits half a height in from its end: a switch 40 high is 72 wide, with the
            // knob at 20 when off and 52 when on.
            float kx = on ? p1.x - h * 0.5f : p0.x + h * 0.5f;
            dl->AddCircleFilled(ImVec2(kx, p0.y + h * 0.5f), h * 0.4f, IM_COL32(250, 250, 252, 255),
                                32);
            if (!toggle->interactable) veil(ui_theme::disabledVeil, round);
            focusRing(round);
        }

        if (auto* dd = o.get<Dropdown>(); live(dd)) {
            if (!live(img)) dl->AddRectFilled(b.min, b.max, ui_theme::panelLight, round);
            if (onTop && dd->interactable) veil(IM_COL32(255, 255, 255, 22), round);
            float px = std::clamp(b.h() * 0.45f, 12.0f, 64.0f);
            ImFont* f = ui_theme::font(px, false);
            std::string caption = dd->captionText();
            float ax = b.max.x - px * 1.2f, ay = (b.min.y + b.max.y) * 0.5f;
            // The caption is cut off short of the arrow, whose half width is 0.35 of the font
            // size.
            dl->PushClipRect(b.min, ImVec2(ax - px * 0.5f, b.max.y), true);
            dl->AddText(f, px, ImVec2(b.min.x + px * 0.6f, (b.min.y + b.max.y - px) * 0.5f),
                        ui_theme::textColor, caption.c_str());
            dl->PopClipRect();
            bool open = pointer_.openList() == o.id();
            float dir = open ? -1.0f : 1.0f; // points up while the list is open
            dl->AddTriangleFilled(ImVec2(ax - px * 0.35f, ay - dir * px * 0.18f),
                                  ImVec2(ax + px * 0.35f, ay - dir * px * 0.18f),
                                  ImVec2(ax, ay + dir * px * 0.25f), ui_theme::accent);
            if (!dd->interactable) veil(ui_theme::disabledVeil, round);
            focusRing(round);
        }

        if (auto* field = o.get<InputField>(); live(field)) {
            // ImGui keeps a field's editing state by this id across frames, so it is the
            // object's own id, never its address, which a later object may reuse.
            ImGui::PushID(static_cast<int>(o.id().index));
            ImGui::PushID(static_cast<int>(o.id().generation));
            // Held off by a modal panel, or under something drawn above it unless it is
            // being typed in already.
            bool editing = editing_ == o.id();
            // ImGui knows nothing of the objects drawn over a field, so without this a click on
            // them would land in the text.
            bool off = pointer_.blocked(o) || (!onTop && hit(r) && !editing);
            if (off) ImGui::BeginDisabled();
            float px = std::clamp(b.h() * 0.45f, 12.0f, 64.0f);
            ImFont* f = ui_theme::font(px, false);
            ImGui::PushFont(f);
            ImGui::SetWindowFontScale(px / f->FontSize);
            // Padding makes up the rest of the height: a box of 60 gives text of 27 and 16.5 above
            // and below, so ImGui's frame fills the box exactly.
            ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                                ImVec2(px * 0.5f, std::max(0.0f, (b.h() - px) * 0.5f)));
            ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, round);
            ImGui::SetCursorScreenPos(b.min);
            ImGui::SetNextItemWidth(b.w());
            std::string text = field->text();
            ImGuiInputTextFlags flags = field->interactable ? 0 : ImGuiInputTextFlags_ReadOnly;
            if (ImGui::InputTextWithHint("##field", field->placeholderText().c_str(), &text, flags))
                field->setText(text);
            // These queries concern the last item, so they must directly follow the input. Only
            // the field that was being edited clears editing_; otherwise any idle field drawn
            // later would wipe it.
            if (ImGui::IsItemActive())
                editing_ = o.id();
            else if (editing)
                editing_ = {};
            // Comes after setText, so the field already holds the final text when its edit ends.
            if (ImGui::IsItemDeactivatedAfterEdit()) field->endEdit();
            ImGui::PopStyleVar(2);
            // The font scale applies to the whole window and would otherwise carry over to what
            // follows.
            ImGui::SetWindowFontScale(1.0f);
            ImGui::PopFont();
            if (off) ImGui::EndDisabled();
            ImGui::PopID();
            ImGui::PopID();
        }

        // Last of the object's own parts, so a label on the same object stands above its plate and
        // veils.
        if (auto* text = o.get<Text>(); live(text)) drawText(dl, *text, b, scale);
    }
    // Copied: a click above may add children while this walks them.
    std::vector<Object*> children = o.children();
    for (Object* child : children) {
        if (child->get<Canvas>()) continue; // drawn in its own sort order
        drawObject(*child, scale);
    }
}

} // namespace kerbside
