#include "platform/desktop/ui_renderer.h"

#include "platform/desktop/gl_texture_cache.h"
#include "platform/desktop/ui_theme.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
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

Box toBox(const Rect& r, float screenHeight) {
    return {ImVec2(r.min.x, screenHeight - r.max.y), ImVec2(r.max.x, screenHeight - r.min.y)};
}

bool live(const Component* c) {
    return c && c->enabled();
}

void drawImage(ImDrawList* dl, const Image& img, Box b, float scale, GlTextureCache& textures) {
    ImU32 col = toColor(img.color);
    float round = std::min(img.cornerRadius * scale, std::min(b.w(), b.h()) * 0.5f);
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    Box shown = b;
    ImVec2 uvMax(1, 1);
    switch (img.fillMethod) {
    case FillMethod::Horizontal:
        shown.max.x = b.min.x + b.w() * fill;
        uvMax.x = fill;
        break;
    case FillMethod::Vertical: // fills upwards
        shown.min.y = b.max.y - b.h() * fill;
        break;
    case FillMethod::Radial: {
        if (fill <= 0.0f) return;
        ImVec2 c((b.min.x + b.max.x) * 0.5f, (b.min.y + b.max.y) * 0.5f);
        float r = std::min(b.w(), b.h()) * 0.5f;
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
    if (GLuint id = textures.get(img.texture)) {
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
    ImFont* f = ui_theme::font(px, t.bold);
    // Break into lines that fit the box, then place them by the alignment, centred upright.
    std::vector<std::pair<const char*, const char*>> lines;
    const char* s = t.text.c_str();
    const char* end = s + t.text.size();
    float wrap = std::max(b.w(), px);
    while (s < end) {
        const char* nl = std::find(s, end, '\n');
        const char* p = s;
        while (p < nl) {
            const char* cut = f->CalcWordWrapPositionA(px / f->FontSize, p, nl, wrap);
            if (cut == p) cut = p + 1;
            lines.emplace_back(p, cut);
            p = cut;
            while (p < nl && *p == ' ')
                ++p;
        }
        if (nl == s) lines.emplace_back(s, s);
        s = nl < end ? nl + 1 : end;
    }
    float lineH = px * 1.15f;
    float y = b.min.y + (b.h() - lineH * lines.size()) * 0.5f;
    ImU32 col = toColor(t.color);
    dl->PushClipRect(ImVec2(b.min.x - px, b.min.y - px), ImVec2(b.max.x + px, b.max.y + px), true);
    for (auto [a, z] : lines) {
        float w = f->CalcTextSizeA(px, FLT_MAX, 0.0f, a, z).x;
        float x = t.alignment == TextAlign::Left    ? b.min.x
                  : t.alignment == TextAlign::Right ? b.max.x - w
                                                    : b.min.x + (b.w() - w) * 0.5f;
        dl->AddText(f, px, ImVec2(std::floor(x), std::floor(y + (lineH - px) * 0.5f)), col, a, z);
        y += lineH;
    }
    dl->PopClipRect();
}

bool interactive(const Object& o) {
    return live(o.get<Button>()) || live(o.get<Slider>()) || live(o.get<Toggle>()) ||
           live(o.get<Dropdown>()) || live(o.get<InputField>());
}

bool blocksPointer(const Object& o) {
    auto* img = o.get<Image>();
    return interactive(o) || (live(img) && img->raycastTarget);
}

} // namespace

void UiRenderer::findTop(Object& o) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    if (auto* rt = o.get<RectTransform>(); rt && blocksPointer(o) && hit(rt->screenRect(screen_)))
        top_ = o.id();
    for (Object* child : o.children())
        if (!child->get<Canvas>()) findTop(*child);
}

bool UiRenderer::hit(const Rect& r) const {
    return r.contains(pointer_);
}

bool UiRenderer::build(Scene& scene, glm::vec2 screen, glm::vec2 pointer) {
    screen_ = screen;
    pointer_ = pointer;
    over_ = false;

    std::vector<Canvas*> canvases = scene.findAll<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });

    // ImGui gives overlapping items to the one submitted first, which is the one drawn
    // underneath; find the topmost element ourselves. An icon or label inside a control
    // counts as the control.
    top_ = {};
    for (Canvas* canvas : canvases)
        if (live(canvas)) findTop(canvas->object());
    if (auto* top = static_cast<const Object*>(IdTable::lookup(top_)); top && !interactive(*top)) {
        for (const Object* p = top->parent(); p; p = p->parent())
            if (interactive(*p)) {
                top_ = p->id();
                break;
            }
    }

    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(screen.x, screen.y));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    ImGui::Begin("##interface", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus |
                     ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove |
                     ImGuiWindowFlags_NoScrollWithMouse);
    ImGui::PopStyleVar();
    for (Canvas* canvas : canvases) {
        if (!live(canvas)) continue;
        drawObject(canvas->object(), canvas->scaleFor(screen));
    }
    ImGui::End();
    return over_ || ImGui::IsPopupOpen(nullptr, ImGuiPopupFlags_AnyPopupId);
}

void UiRenderer::drawObject(Object& o, float scale) {
    if (!o.activeInHierarchy() || o.destroyed()) return;
    auto* rt = o.get<RectTransform>();
    if (rt) {
        Rect r = rt->screenRect(screen_);
        Box b = toBox(r, screen_.y);
        ImDrawList* dl = ImGui::GetWindowDrawList();
        // ImGui keeps an item's state (a field being typed in) by this id across frames, so
        // it is the object's own id, never its address, which a later object may reuse.
        ImGui::PushID(static_cast<int>(o.id().index));
        ImGui::PushID(static_cast<int>(o.id().generation));
        // Under something drawn above it: seen, but not hovered or pressed.
        const bool covered = top_ != o.id() && hit(r);
        if (covered) ImGui::BeginDisabled();

        auto* img = o.get<Image>();
        if (live(img)) {
            drawImage(dl, *img, b, scale, textures_);
            if (img->raycastTarget && hit(r)) over_ = true;
        }
        float round = 12.0f * scale + 4.0f;

        if (auto* button = o.get<Button>(); live(button)) {
            if (!live(img)) dl->AddRectFilled(b.min, b.max, ui_theme::accent, round);
            ImGui::SetCursorScreenPos(b.min);
            bool clicked =
                b.w() > 0 && b.h() > 0 && ImGui::InvisibleButton("##button", ImVec2(b.w(), b.h()));
            float r2 = live(img) ? std::min(img->cornerRadius * scale, b.h() * 0.5f) : round;
            if (!button->interactable) {
                dl->AddRectFilled(b.min, b.max, ui_theme::disabledVeil, r2);
            } else if (ImGui::IsItemActive()) {
                dl->AddRectFilled(b.min, b.max, IM_COL32(0, 0, 0, 60), r2);
            } else if (ImGui::IsItemHovered()) {
                dl->AddRectFilled(b.min, b.max, IM_COL32(255, 255, 255, 28), r2);
            }
            if (hit(r)) over_ = true;
            if (clicked && button->interactable) button->click();
        }

        if (auto* slider = o.get<Slider>(); live(slider)) {
            float h = std::max(6.0f, b.h() * 0.28f);
            float cy = (b.min.y + b.max.y) * 0.5f;
            float knob = std::max(h * 1.1f, b.h() * 0.45f);
            float x0 = b.min.x + knob, x1 = b.max.x - knob;
            float t = slider->normalizedValue();
            ImGui::SetCursorScreenPos(b.min);
            ImGui::InvisibleButton("##slider",
                                   ImVec2(std::max(1.0f, b.w()), std::max(1.0f, b.h())));
            if (ImGui::IsItemActive() && slider->interactable && x1 > x0) {
                float nt = std::clamp((ImGui::GetIO().MousePos.x - x0) / (x1 - x0), 0.0f, 1.0f);
                slider->setValue(slider->minValue + nt * (slider->maxValue - slider->minValue));
                t = slider->normalizedValue();
            }
            dl->AddRectFilled(ImVec2(x0, cy - h * 0.5f), ImVec2(x1, cy + h * 0.5f),
                              ui_theme::panelLight, h);
            float kx = x0 + (x1 - x0) * t;
            dl->AddRectFilled(ImVec2(x0, cy - h * 0.5f), ImVec2(kx, cy + h * 0.5f),
                              ui_theme::accent, h);
            dl->AddCircleFilled(ImVec2(kx, cy), knob, IM_COL32(250, 250, 252, 255), 32);
            dl->AddCircle(ImVec2(kx, cy), knob, ui_theme::accent, 32, 2.0f);
            if (!slider->interactable)
                dl->AddRectFilled(b.min, b.max, ui_theme::disabledVeil, round);
            if (hit(r)) over_ = true;
        }

        if (auto* toggle = o.get<Toggle>(); live(toggle)) {
            // A switch at the left of the rectangle; the label is a child text.
            float h = std::min(b.h(), 60.0f * scale + 12.0f);
            float w = h * 1.8f;
            ImVec2 p0(b.min.x, (b.min.y + b.max.y - h) * 0.5f), p1(p0.x + w, p0.y + h);
            ImGui::SetCursorScreenPos(b.min);
            if (ImGui::InvisibleButton("##toggle",
                                       ImVec2(std::max(1.0f, b.w()), std::max(1.0f, b.h()))) &&
                toggle->interactable)
                toggle->setIsOn(!toggle->isOn());
            bool on = toggle->isOn();
            dl->AddRectFilled(p0, p1, on ? ui_theme::accent : ui_theme::panelLight, h * 0.5f);
            float kx = on ? p1.x - h * 0.5f : p0.x + h * 0.5f;
            dl->AddCircleFilled(ImVec2(kx, p0.y + h * 0.5f), h * 0.4f, IM_COL32(250, 250, 252, 255),
                                32);
            if (!toggle->interactable)
                dl->AddRectFilled(b.min, b.max, ui_theme::disabledVeil, round);
            if (hit(r)) over_ = true;
        }

        if (auto* dd = o.get<Dropdown>(); live(dd)) {
            if (!live(img)) dl->AddRectFilled(b.min, b.max, ui_theme::panelLight, round);
            float px = std::clamp(b.h() * 0.45f, 12.0f, 64.0f);
            ImFont* f = ui_theme::font(px, false);
            std::string caption = dd->captionText();
            dl->AddText(f, px, ImVec2(b.min.x + px * 0.6f, (b.min.y + b.max.y - px) * 0.5f),
                        ui_theme::textColor, caption.c_str());
            float ax = b.max.x - px * 1.2f, ay = (b.min.y + b.max.y) * 0.5f;
            dl->AddTriangleFilled(ImVec2(ax - px * 0.35f, ay - px * 0.18f),
                                  ImVec2(ax + px * 0.35f, ay - px * 0.18f),
                                  ImVec2(ax, ay + px * 0.25f), ui_theme::accent);
            ImGui::SetCursorScreenPos(b.min);
            if (ImGui::InvisibleButton("##dropdown",
                                       ImVec2(std::max(1.0f, b.w()), std::max(1.0f, b.h()))) &&
                dd->interactable && !dd->options.empty())
                ImGui::OpenPopup("##options");
            ImGui::SetNextWindowPos(ImVec2(b.min.x, b.max.y + 4.0f));
            ImGui::SetNextWindowSizeConstraints(ImVec2(b.w(), 0), ImVec2(b.w(), screen_.y * 0.6f));
            if (ImGui::BeginPopup("##options")) {
                ImGui::PushFont(f);
                ImGui::SetWindowFontScale(px / f->FontSize);
                for (int i = 0; i < static_cast<int>(dd->options.size()); ++i) {
                    ImGui::PushID(i);
                    if (ImGui::Selectable(dd->options[i].c_str(), i == dd->value(), 0,
                                          ImVec2(0, std::max(px * 1.6f, 36.0f))))
                        dd->setValue(i);
                    ImGui::PopID();
                }
                ImGui::SetWindowFontScale(1.0f);
                ImGui::PopFont();
                ImGui::EndPopup();
            }
            if (!dd->interactable) dl->AddRectFilled(b.min, b.max, ui_theme::disabledVeil, round);
            if (hit(r)) over_ = true;
        }

        if (auto* field = o.get<InputField>(); live(field)) {
            float px = std::clamp(b.h() * 0.45f, 12.0f, 64.0f);
            ImFont* f = ui_theme::font(px, false);
            ImGui::PushFont(f);
            ImGui::SetWindowFontScale(px / f->FontSize);
            ImGui::PushStyleVar(ImGuiStyleVar_FramePadding,
                                ImVec2(px * 0.5f, std::max(0.0f, (b.h() - px) * 0.5f)));
            ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, round);
            ImGui::SetCursorScreenPos(b.min);
            ImGui::SetNextItemWidth(b.w());
            std::string text = field->text();
            ImGuiInputTextFlags flags = field->interactable ? 0 : ImGuiInputTextFlags_ReadOnly;
            if (ImGui::InputTextWithHint("##field", field->placeholder.c_str(), &text, flags))
                field->setText(text);
            if (ImGui::IsItemDeactivatedAfterEdit()) field->endEdit();
            ImGui::PopStyleVar(2);
            ImGui::SetWindowFontScale(1.0f);
            ImGui::PopFont();
            if (hit(r)) over_ = true;
        }

        if (covered) ImGui::EndDisabled();
        if (auto* text = o.get<Text>(); live(text)) drawText(dl, *text, b, scale);
        ImGui::PopID();
        ImGui::PopID();
    }
    // Copied: a click above may add children while this walks them.
    std::vector<Object*> children = o.children();
    for (Object* child : children) {
        if (child->get<Canvas>()) continue; // drawn in its own sort order
        drawObject(*child, scale);
    }
}

} // namespace kerbside
