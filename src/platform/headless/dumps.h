#pragma once
// JSON views of a run for scripts and tests: the store, the visible interface and the
// object tree. Each is stable for the same run: keys sorted, objects in tree order,
// positions rounded to 4 decimals.

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace kerbside {

class Notices;
class Object;
class Scene;
class Store;

// {"key": {"int": 9500}, "k2": {"float": 0.5}, "k3": {"string": "34 TR 053"}}
nlohmann::ordered_json storeDump(const Store& store);
// [{"path", "kind", "text", "usable", "value", "rect", "blocked"}] for every visible interface
// element: "rect" is [x, y, w, h] in window pixels from the top left at the display's size,
// "blocked" whether a shown modal panel holds it off.
nlohmann::ordered_json uiDump(const Scene& scene);
// The platform's notices over the scene, as uiDump entries of kind "notice" (the title as
// text, the detail as value, usable when it can be closed).
nlohmann::ordered_json noticesDump(const Notices& notices);
// [{"path", "tag", "active", "position", "yaw", "pitch", "components"}] for every object.
nlohmann::ordered_json sceneDump(const Scene& scene);

// Every object of the scene, depth first from the roots in creation order.
std::vector<Object*> objectsInTreeOrder(const Scene& scene);
// The texts a player can see: enabled Text components, input field texts and dropdown
// captions on objects active in the hierarchy.
std::vector<std::string> visibleTexts(const Scene& scene);
// What a button shows: its own Text, else the first Text below it.
std::string buttonText(const Object& button);

// `dump` as text: one array element or object member per line, with a final newline.
std::string dumpText(const nlohmann::ordered_json& dump);
// Writes dumpText(dump) to `file`, or to standard output when
// `file` is empty.
bool writeDump(const nlohmann::ordered_json& dump, const std::filesystem::path& file,
               std::string& error);

} // namespace kerbside
