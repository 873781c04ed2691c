#include "platform/desktop/world_text.h"

#include "platform/desktop/ui_theme.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

#include <imgui.h>
#include <imgui_internal.h> // ImTextCharFromUtf8

#include <algorithm>

namespace kerbside {

namespace {

constexpr float kAtlasPixels = 64.0f; // the font size the glyphs are taken at

// The width and height the text may take in its object's plane.
glm::vec2 roomFor(const Object& o, const Text& t) {
    const Object* p = o.parent();
    auto* box = p ? p->get<MeshRenderer>() : nullptr;
    if (box && box->enabled() && box->primitive == "box")
        return glm::vec2(box->size.x * 0.9f, box->size.y * 0.72f);
    return glm::vec2(1e6f, std::max(t.fontSize, 1.0f) * 0.01f);
}

} // namespace

void buildWorldTexts(Scene& scene, std::vector<float>& verts) {
    for (Text* t : scene.findAll<Text>()) {
        if (!t->enabled() || t->text.empty()) continue;
        Object& o = t->object();
        if (o.get<RectTransform>()) continue; // an interface text
        ImFont* f = ui_theme::font(kAtlasPixels, t->bold);
        if (!f) continue;
        const char* s = t->text.c_str();
        const char* end = s + t->text.size();
        float px = kAtlasPixels;
        float scaleToFont = px / f->FontSize;
        ImVec2 size = f->CalcTextSizeA(px, FLT_MAX, 0.0f, s, end);
        if (size.x <= 0.0f || size.y <= 0.0f) continue;
        glm::vec2 room = roomFor(o, *t);
        float k = std::min(room.x / size.x, room.y / size.y); // font pixels to metres
        glm::mat4 model = o.transform().worldMatrix();
        glm::vec4 c = t->color;
        float x0 = -size.x * 0.5f;
        float pen = 0.0f;
        auto put = [&](float gx, float gy, float u, float v) {
            // Glyph coordinates run down from the line's top; the plane's y runs up, and seen
            // from in front (+Z, the side the text faces) its x runs right to left.
            glm::vec4 p = model * glm::vec4(-(x0 + gx) * k, (size.y * 0.5f - gy) * k, 0.0f, 1.0f);
            verts.insert(verts.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
        };
        while (s < end) {
            unsigned int ch = 0;
            int n = ImTextCharFromUtf8(&ch, s, end);
            if (n <= 0) break;
            s += n;
            const ImFontGlyph* g = f->FindGlyph(static_cast<ImWchar>(ch));
            if (!g) continue;
            float gx0 = pen + g->X0 * scaleToFont, gx1 = pen + g->X1 * scaleToFont;
            float gy0 = g->Y0 * scaleToFont, gy1 = g->Y1 * scaleToFont;
            if (g->Visible) {
                put(gx0, gy0, g->U0, g->V0), put(gx1, gy0, g->U1, g->V0);
                put(gx1, gy1, g->U1, g->V1), put(gx0, gy0, g->U0, g->V0);
                put(gx1, gy1, g->U1, g->V1), put(gx0, gy1, g->U0, g->V1);
            }
            pen += g->AdvanceX * scaleToFont;
        }
    }
}

} // namespace kerbside
