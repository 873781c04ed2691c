/*
 * Reads the build list file into a SceneList in file order; entries before a bad one have already
 * been added when the error is thrown.
 */
#include "platform/data/scene_list_file.h"

#include <nlohmann/json.hpp>

#include "platform/data/assets.h"

namespace kerbside {

void loadSceneList(Assets& assets, SceneList& list) {
    const auto& doc = assets.json(buildListFile);
    LoadContext ctx{buildListFile};
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        ctx.fail("", "expected {\"scenes\": [{\"name\", \"file\"}, ...]}");
    const auto& scenes = doc["scenes"];
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        std::string p = pointerAt("/scenes", i);
        SceneEntry e;
        if (!scenes[i].is_object()) ctx.fail(p, "expected {\"name\", \"file\"}");
        // A missing key is passed on as a JSON null, so the codec handles it like any other value,
        // with the same pointer.
        FieldCodec<std::string>::read(e.name, scenes[i].value("name", nlohmann::json()), ctx,
                                      pointerAt(p, "name"));
        FieldCodec<std::string>::read(e.file, scenes[i].value("file", nlohmann::json()), ctx,
                                      pointerAt(p, "file"));
        // Tested before add, so an entry is compared only with earlier ones.
        if (list.indexOf(e.name))
            ctx.fail(pointerAt(p, "name"), "scene \"" + e.name + "\" is listed twice");
        list.add(std::move(e));
    }
}

} // namespace kerbside
