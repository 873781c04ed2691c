/*
 * Turns the live state of a run into ordered JSON and then into text. The scene views share one
 * walk, objectsInTreeOrder, which leaves out destroyed objects but keeps inactive ones, so uiDump
 * and visibleTexts filter by activity themselves while sceneDump records it. Both of those add the
 * ads after the scene's own entries. Floats pass through shortest or rounded where digits matter,
 * so equal states give equal text. The dump functions only build values; dumpText lays them out in
 * lines and writeDump sends that text to a file or standard output.
 */
#include "platform/headless/dumps.h"

#include "platform/ads/ad_interface.h"
#include "platform/data/registry.h"
#include "platform/platform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/world/world.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/modal_panels.h"
#include "platform/ui/notices.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <variant>

namespace kerbside {

namespace {

// A float as the shortest decimal that reads back as the same float, so 0.1f dumps as 0.1
// rather than as the nearest double's digits.
double shortest(float v) {
    // JSON has no NaN or infinity, so they become 0 here; a caller that wants null must test
    // before calling.
    if (!std::isfinite(v)) return 0.0;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    // Reading the short digits back as a double is what drops the noise: 0.1f gives "0.1" and then
    // 0.1, where a plain cast would give 0.10000000149011612.
    double d = 0.0;
    std::from_chars(buf, end, d);
    return d;
}

// Four decimals hide tiny float differences: 1.23456 becomes 1.2346. For values whose exact digits
// matter, shortest is used instead.
double rounded(float v) {
    if (!std::isfinite(v)) return 0.0;
    double r = std::round(static_cast<double>(v) * 10000.0) / 10000.0;
    // A small negative such as -0.00001 rounds to -0.0, which compares equal to 0.0 and is
    // replaced by it.
    return r == 0.0 ? 0.0 : r; // no "-0"
}

// Appends the object before its children, depth first. A destroyed object takes its whole subtree
// out of the list, while an inactive one stays in.
void collect(Object* o, std::vector<Object*>& out) {
    if (o->destroyed()) return;
    out.push_back(o);
    for (Object* child : o->children())
        collect(child, out);
}

// The control's own switch is not enough: its component must also be enabled on an active object.
bool usable(const Component& c, bool interactable) {
    return interactable && c.isActiveAndEnabled();
}

// [x, y, w, h] in window pixels from the top left, at the display's size; null for an
// element that is not laid out.
nlohmann::ordered_json windowRect(const Object& o, glm::vec2 screen) {
    auto* rt = o.get<RectTransform>();
    if (!rt) return nullptr;
    Rect r = rt->screenRect(screen);
    auto px = [](float v) { return std::isfinite(v) ? std::round(v * 100.0) / 100.0 : 0.0; };
    // The layout's y grows upwards and the dump's downwards, so the top edge is the height less
    // max.y: on a screen 1080 high, a max.y of 1000 gives y = 80. Values keep two decimals.
    return {px(r.min.x), px(screen.y - r.max.y), px(r.size().x), px(r.size().y)};
}

Text* visibleText(const Object& o) {
    Text* t = o.get<Text>();
    return t && t->enabled() ? t : nullptr;
}

// Depth first: a child's own Text comes before those of its descendants, and its whole subtree
// before the next sibling. Whether the Text is enabled plays no part.
Text* firstTextBelow(const Object& o) {
    for (Object* child : o.children()) {
        if (child->destroyed()) continue;
        if (Text* t = child->get<Text>()) return t;
        if (Text* t = firstTextBelow(*child)) return t;
    }
    return nullptr;
}

} // namespace

// Each value is wrapped in an object that names its type, so an int 1 and a float 1 stay distinct
// in the dump. Byte values show only their length, not their content.
nlohmann::ordered_json storeDump(const Store& store) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    // An ordered object looks every key up along its whole list before adding it; the
    // store's keys are unique already, so they go straight on the end.
    auto& rows = out.get_ref<nlohmann::ordered_json::object_t&>();
    // Reserved up front, so the rows are not moved again and again while the list grows.
    rows.reserve(store.entries().size());
    for (const auto& [key, value] : store.entries()) {
        nlohmann::ordered_json row;
        if (auto* i = std::get_if<std::int32_t>(&value))
            row = {{"int", *i}};
        else if (auto* f = std::get_if<float>(&value))
            row = {{"float", shortest(*f)}};
        else if (auto* b = std::get_if<StoreBytes>(&value))
            row = {{"bytes", b->data.size()}};
        else
            row = {{"string", std::get<std::string>(value)}};
        // The qualified call reaches the underlying vector's emplace_back and so passes by the
        // ordered map's search for an equal key.
        rows.Container::emplace_back(key, std::move(row));
    }
    return out;
}

std::vector<Object*> objectsInTreeOrder(const Scene& scene) {
    std::vector<Object*> out;
    for (Object* root : scene.roots())
        collect(root, out);
    return out;
}

// The object's own Text wins even when it is empty; with no Text at all the result is an empty
// string. Toggles use this for their label too.
std::string buttonText(const Object& button) {
    if (Text* t = button.get<Text>()) return t->text;
    if (Text* t = firstTextBelow(button)) return t->text;
    return {};
}

// Gives each active object at most one entry, chosen by the first match in the chain below.
// Controls are tested before Text and Image, so a button that carries its own picture is listed as
// a button and not as an image.
nlohmann::ordered_json uiDump(const Scene& scene) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    const glm::vec2 screen = scene.world().platform().input.screenSize();
    // Null when no modal panel is up, and then no scene element is reported as blocked.
    const Object* modal = topModalPanel(scene);
    for (Object* o : objectsInTreeOrder(scene)) {
        if (!o->activeInHierarchy()) continue;
        nlohmann::ordered_json e;
        if (auto* b = o->get<Button>()) {
            // A control that is disabled or not interactable keeps its entry and only turns
            // "usable" false; a disabled Text or Image is passed over instead.
            e = {{"kind", "button"},
                 {"text", buttonText(*o)},
                 {"usable", usable(*b, b->interactable)},
                 {"value", nullptr}};
        } else if (auto* s = o->get<Slider>()) {
            e = {{"kind", "slider"},
                 {"text", ""},
                 {"usable", usable(*s, s->interactable)},
                 {"value", shortest(s->value())}};
        } else if (auto* t = o->get<Toggle>()) {
            e = {{"kind", "toggle"},
                 {"text", buttonText(*o)},
                 {"usable", usable(*t, t->interactable)},
                 {"value", t->isOn()}};
        } else if (auto* d = o->get<Dropdown>()) {
            e = {{"kind", "dropdown"},
                 {"text", d->captionText()},
                 {"usable", usable(*d, d->interactable)},
                 {"value", d->value()}};
        } else if (auto* f = o->get<InputField>()) {
            // The typed text stands as both text and value, and the placeholder is not reported
            // here; visibleTexts is where it shows.
            e = {{"kind", "input"},
                 {"text", f->text()},
                 {"usable", usable(*f, f->interactable)},
                 {"value", f->text()}};
        } else if (Text* t = visibleText(*o)) {
            e = {{"kind", "text"}, {"text", t->text}, {"usable", false}, {"value", nullptr}};
        } else if (auto* im = o->get<Image>(); im && im->enabled()) {
            // The colour too, so a lamp's state can be read from the dump.
            e = {{"kind", "image"},
                 {"text", ""},
                 {"usable", false},
                 {"value", nullptr},
                 {"color",
                  {rounded(im->color.r), rounded(im->color.g), rounded(im->color.b),
                   rounded(im->color.a)}}};
        } else {
            // An object with nothing to show gets no entry, but its children come up on their own
            // in the walk.
            continue;
        }
        // The path is put in first and the rest merged after it, because an ordered object prints
        // its keys in the order they were added.
        nlohmann::ordered_json entry = {{"path", o->path()}};
        entry.update(e);
        entry["rect"] = windowRect(*o, screen);
        // Only elements outside the top modal panel are held off; those inside it stay free.
        entry["blocked"] = modal && !insidePanel(*o, *modal);
        out.push_back(std::move(entry));
    }
    // The ads come last. The banner lies beneath the interface: a modal panel's dimmer
    // covers it and holds it off as it does everything outside the panel.
    if (const AdService* ads = scene.world().platform().ads.get())
        for (auto& e :
             adInterfaceEntries(ads->screen(), screen,
                                scene.world().platform().notices.say(AdScreen::badgeText))) {
            // Only entries that already carry the key are changed, so the others keep their shape.
            if (modal && e.contains("blocked")) e["blocked"] = true;
            out.push_back(std::move(e));
        }
    return out;
}

// Lists are converted element by element and may nest; a value that is not a list is turned into
// JSON by its type. An empty scalar becomes null, and so does a double that is not finite, tested
// first because shortest would make it 0. Other doubles are cut to float so they print with short
// digits.
static nlohmann::ordered_json toJson(const FieldValue& v) {
    if (v.isList) {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const FieldValue& e : v.list)
            out.push_back(toJson(e));
        return out;
    }
    return std::visit(
        [](const auto& x) -> nlohmann::ordered_json {
            using X = std::decay_t<decltype(x)>;
            if constexpr (std::is_same_v<X, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<X, double>)
                return std::isfinite(x) ? nlohmann::ordered_json(shortest(static_cast<float>(x)))
                                        : nlohmann::ordered_json(nullptr);
            else
                return x;
        },
        v.scalar);
}

// Colours are rounded to four decimals while floats keep their shortest exact form.
static nlohmann::ordered_json materialDump(const Material& m) {
    nlohmann::ordered_json out = {{"name", m.name}, {"shader", m.shader}};
    nlohmann::ordered_json colors = nlohmann::ordered_json::object();
    for (const auto& [name, c] : m.colors())
        colors[name] = {rounded(c.r), rounded(c.g), rounded(c.b), rounded(c.a)};
    nlohmann::ordered_json floats = nlohmann::ordered_json::object();
    // Null keeps a value that is not finite apart from a real 0.
    for (const auto& [name, f] : m.floats())
        floats[name] = std::isfinite(f) ? nlohmann::ordered_json(shortest(f)) : nullptr;
    nlohmann::ordered_json textures = nlohmann::ordered_json::object();
    // A texture slot with nothing in it stays in the dump as null, so the name is still seen.
    for (const auto& [name, t] : m.textures())
        textures[name] = t ? nlohmann::ordered_json(t->path) : nullptr;
    out["colors"] = std::move(colors);
    out["floats"] = std::move(floats);
    out["textures"] = std::move(textures);
    return out;
}

// Covers inactive objects too, with "active" telling them apart. One pass over an object's
// components fills four collections: type names, shown fields, drawn materials and live readouts.
nlohmann::ordered_json sceneDump(const Scene& scene) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (Object* o : objectsInTreeOrder(scene)) {
        glm::vec3 p = o->transform().position();
        nlohmann::ordered_json components = nlohmann::ordered_json::array();
        // Components that list readouts show their live values ("state"), keyed by type.
        nlohmann::ordered_json state = nlohmann::ordered_json::object();
        // Every field the dump can show, keyed by component type, and the materials drawn.
        nlohmann::ordered_json fields = nlohmann::ordered_json::object();
        nlohmann::ordered_json materials = nlohmann::ordered_json::array();
        const ComponentRegistry& registry = scene.world().registry();
        for (auto& c : o->components()) {
            if (c->destroyed()) continue;
            components.push_back(c->typeName());
            const TypeInfo* info = registry.find(c->typeName());
            // A type the registry does not know is listed by name only, since its fields and
            // readouts are described there.
            if (!info) continue;
            nlohmann::ordered_json shown = nlohmann::ordered_json::object();
            // A field appears only if it has a show function and that function returns a value for
            // this component.
            for (const auto& [name, field] : info->fields)
                if (field.show)
                    if (std::optional<FieldValue> v = field.show(c.get())) shown[name] = toJson(*v);
            if (!shown.empty()) fields[c->typeName()] = std::move(shown);
            // The cast also accepts classes derived from MeshRenderer. Empty material slots are
            // left out, so a position in the list need not be the slot number.
            if (auto* r = dynamic_cast<const MeshRenderer*>(c.get()))
                for (const Material* m : r->sharedMaterials())
                    if (m) materials.push_back(materialDump(*m));
            // This must stay below the fields and materials: it ends the work on a component
            // without readouts, and those would be lost if it came earlier.
            if (info->readouts.empty()) continue;
            nlohmann::ordered_json values = nlohmann::ordered_json::object();
            for (const auto& [name, readout] : info->readouts)
                std::visit(
                    [&, n = name](const auto& v) {
                        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::monostate>)
                            values[n] = nullptr;
                        else
                            values[n] = v;
                    },
                    readout.read(c.get()));
            state[c->typeName()] = std::move(values);
        }
        nlohmann::ordered_json entry = {{"path", o->path()},
                                        {"tag", o->tag()},
                                        {"active", o->activeInHierarchy()},
                                        {"position", {rounded(p.x), rounded(p.y), rounded(p.z)}},
                                        {"yaw", rounded(o->transform().yaw())},
                                        {"pitch", rounded(o->transform().pitch())},
                                        {"components", std::move(components)}};
        // The optional keys are added only when they hold something, which keeps plain objects
        // short.
        if (!state.empty()) entry["state"] = std::move(state);
        if (!fields.empty()) entry["fields"] = std::move(fields);
        if (!materials.empty()) entry["materials"] = std::move(materials);
        out.push_back(std::move(entry));
    }
    return out;
}

// The title goes through say to become the wording shown, while the detail is passed on as it is.
// These entries have no "rect" or "blocked".
nlohmann::ordered_json noticesDump(const Notices& notices) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (const Notice& n : notices.all())
        out.push_back({{"path", "Notice/" + n.id},
                       {"kind", "notice"},
                       {"text", notices.say(n.title)},
                       {"usable", n.dismissable},
                       {"value", n.detail}});
    return out;
}

// Unlike uiDump, the checks here are independent, so one object can add several texts: its Text,
// its input field and its dropdown caption.
std::vector<std::string> visibleTexts(const Scene& scene) {
    std::vector<std::string> out;
    for (Object* o : objectsInTreeOrder(scene)) {
        if (!o->activeInHierarchy()) continue;
        if (Text* t = visibleText(*o)) out.push_back(t->text);
        // An empty field shows its placeholder.
        if (auto* f = o->get<InputField>(); f && f->enabled())
            out.push_back(f->text().empty() ? f->placeholderText() : f->text());
        if (auto* d = o->get<Dropdown>(); d && d->enabled()) out.push_back(d->captionText());
    }
    if (const AdService* ads = scene.world().platform().ads.get())
        for (auto& t : adVisibleTexts(ads->screen(),
                                      scene.world().platform().notices.say(AdScreen::badgeText)))
            out.push_back(std::move(t));
    return out;
}

// One entry per line: small enough to read, and a change shows as one changed line.
std::string dumpText(const nlohmann::ordered_json& dump) {
    // Bytes that are not valid UTF-8 become the replacement character; the library's default would
    // throw and lose the whole dump.
    constexpr auto replace = nlohmann::ordered_json::error_handler_t::replace;
    auto compact = [&](const nlohmann::ordered_json& j) { return j.dump(-1, ' ', false, replace); };
    std::string out;
    if (dump.is_array() && !dump.empty()) {
        out = "[\n";
        for (std::size_t i = 0; i < dump.size(); ++i)
            out += "  " + compact(dump[i]) + (i + 1 < dump.size() ? ",\n" : "\n");
        out += "]";
    } else if (dump.is_object() && !dump.empty()) {
        // Keys are passed through the JSON writer as well, so quotes and backslashes in them are
        // escaped.
        out = "{\n";
        std::size_t i = 0;
        for (auto& [key, value] : dump.items())
            out += "  " + compact(nlohmann::ordered_json(key)) + ": " + compact(value) +
                   (++i < dump.size() ? ",\n" : "\n");
        out += "}";
    } else {
        // Empty arrays and objects, and plain values, fit on one line: an empty array prints as
        // "[]".
        out = compact(dump);
    }
    return out + "\n";
}

bool writeDump(const nlohmann::ordered_json& dump, const std::filesystem::path& file,
               std::string& error) {
    std::string text = dumpText(dump);
    // An empty path selects standard output, flushed at once; `error` is left alone on this way
    // out.
    if (file.empty()) {
        std::cout << text << std::flush;
        return true;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    if (!out) {
        error = "cannot write \"" + file.string() + "\"";
        return false;
    }
    return true;
}

} // namespace kerbside
