/*
 * Turns parsed scene and prefab JSON into objects in two passes. The first walks the node tree,
 * making objects, setting their members and adding components, while each component's fields are
 * only queued. The second reads the queued fields once the whole tree exists. Prefabs and models
 * named by a node are expanded in place, and every prefab expansion gets its own LoadContext, so
 * its errors name the prefab's file. Scenes and prefabs share this walk; Scene::instantiate also
 * undoes a failed build.
 */
#include "platform/data/scene_builder.h"
#include "platform/data/prefab_data.h"

#include <nlohmann/json.hpp>

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/render/model.h"
#include "platform/world/world.h"

#include <deque>
#include <set>

namespace kerbside {

namespace {

using nlohmann::json;

// One component's fields, waiting for applyFields. Everything here is borrowed: node points into
// the loaded JSON and ctx into the builder's contexts_, so both must outlive the queue.
struct PendingFields {
    Component* component;
    const TypeInfo* type;
    const json* node;
    std::string pointer;
    LoadContext* ctx;
};

class Builder {
public:
    Builder(Scene& scene, World& world) : scene_(scene), world_(world) {}

    // Pending fields and running calls keep the address of a context, so contexts_ is a deque:
    // push_back leaves existing elements where they are, while a vector could move them.
    LoadContext& context(const std::string& file, Object* root) {
        contexts_.push_back(LoadContext{file, &scene_, root, &world_.assets(), &world_.registry()});
        return contexts_.back();
    }

    // `into`: an object a model made, which this node adds to instead of making its own.
    Object& node(const json& n, const std::string& ptr, Object* parent, LoadContext& ctx,
                 bool isFileRoot, Object* into = nullptr) {
        // Checks in this class rely on fail throwing; the lines after them use the value without
        // testing it again.
        if (!n.is_object()) ctx.fail(ptr, "expected an object node");
        // A misspelt member is an error instead of being silently ignored. "comment" is accepted
        // here, but nothing reads it.
        static const std::set<std::string> allowed = {"name",     "tag",   "active",     "position",
                                                      "rotation", "scale", "components", "children",
                                                      "prefab",   "model", "comment"};
        for (auto& [key, value] : n.items())
            if (!allowed.count(key))
                ctx.fail(pointerAt(ptr, key), "unknown member \"" + key + "\"");

        Object* o = nullptr;
        // The context for the members written on this node itself. For a node that names a prefab
        // it stays the caller's, since those members belong to the outer file.
        LoadContext* own = &ctx;
        if (n.contains("prefab")) {
            const json& p = n["prefab"];
            if (!p.is_string()) ctx.fail(pointerAt(ptr, "prefab"), "expected a prefab file path");
            std::string error;
            const PrefabData* prefab =
                world_.assets().get<PrefabData>(p.get<std::string>(), &error);
            if (!prefab)
                ctx.fail(pointerAt(ptr, "prefab"),
                         "cannot load prefab \"" + p.get<std::string>() + "\": " + error);
            // The node's own name wins over the prefab root's when looking for a model's object to
            // build into. A node named "Door" that uses a prefab named "Panel" looks for "Door"
            // under the parent.
            if (!into) {
                const json* name = n.contains("name") ? &n["name"] : nullptr;
                if (!name && prefab->root.contains("name")) name = &prefab->root["name"];
                into = modelChild(parent, name);
            }
            // Counts only prefabs entered through a node: the 16th level still builds and the 17th
            // fails. A throw skips the decrement, which does no harm because the builder is
            // dropped with it.
            if (++depth_ > 16) ctx.fail(ptr, "prefabs nest more than 16 deep (a cycle?)");
            // The prefab applies its own members inside this call and the node's follow below, so
            // the node's win: a prefab scale of 1 and a node scale of 2 end as 2.
            o = &prefabRoot(*prefab, parent, into);
            --depth_;
        } else {
            if (!n.contains("name") || !n["name"].is_string())
                ctx.fail(ptr, "an object needs a \"name\" text");
            if (!into) into = modelChild(parent, &n["name"]);
            o = into ? into : &scene_.createObject(n["name"].get<std::string>(), parent);
            // prefabRoot had to pass a context without a root because the object did not exist
            // yet. Now it does, so the file's members and everything below them get a context that
            // knows it.
            if (isFileRoot) own = &context(ctx.file, o);
        }
        // The model must come before the members, whose "children" look for the model's objects by
        // name.
        if (n.contains("model")) addModel(*o, n["model"], pointerAt(ptr, "model"), *own);
        applyObjectMembers(*o, n, ptr, *own);
        return *o;
    }

    // Starts a prefab file at its root node. The empty pointer stands for the whole document, so
    // error pointers count from the top of the prefab file and not from the node that named it.
    Object& prefabRoot(const PrefabData& prefab, Object* parent, Object* into = nullptr) {
        LoadContext& ctx = context(prefab.file, nullptr);
        Object& root = node(prefab.root, "", parent, ctx, true, into);
        return root;
    }

    // The model's node tree below `o`; the node's own "children" then add to the model's
    // objects of the same name rather than making new ones.
    void addModel(Object& o, const json& value, const std::string& ptr, LoadContext& ctx) {
        if (!value.is_string()) ctx.fail(ptr, "expected a model file path");
        std::string path = value.get<std::string>(), error;
        const Model* model = world_.assets().get<Model>(path, &error);
        if (!model) ctx.fail(ptr, "cannot load model \"" + path + "\": " + error);
        // Objects the node already had must not be marked as the model's. With 2 children before
        // and 3 added, the walk starts from indices 2 to 4; this relies on instantiate appending
        // at the end.
        std::size_t before = o.children().size();
        model->instantiate(o);
        std::vector<Object*> made(o.children().begin() + before, o.children().end());
        // Visits the added objects at every depth with a stack. The order is irrelevant, as the
        // result is a set. The node `o` itself is not marked.
        while (!made.empty()) {
            Object* m = made.back();
            made.pop_back();
            fromModel_.insert(m);
            made.insert(made.end(), m->children().begin(), m->children().end());
        }
    }

    // The child of `parent` a model made under this name, if any.
    Object* modelChild(Object* parent, const json* name) {
        // A node at the top of a scene has no parent and so never matches. Children made from the
        // files are passed over even if the name fits. Where names repeat, the first match is
        // taken each time.
        if (!parent || !name || !name->is_string()) return nullptr;
        const std::string& want = name->get_ref<const std::string&>();
        for (Object* c : parent->children())
            if (c->name() == want && fromModel_.count(c)) return c;
        return nullptr;
    }

    // Writes only the members present in the node, so whatever a prefab or model set earlier
    // survives unless it is named again.
    void applyObjectMembers(Object& o, const json& n, const std::string& ptr, LoadContext& ctx) {
        if (n.contains("name")) {
            std::string name;
            FieldCodec<std::string>::read(name, n["name"], ctx, pointerAt(ptr, "name"));
            o.setName(name);
        }
        if (n.contains("tag")) {
            std::string tag;
            FieldCodec<std::string>::read(tag, n["tag"], ctx, pointerAt(ptr, "tag"));
            o.setTag(tag);
        }
        if (n.contains("active")) {
            bool active = true;
            FieldCodec<bool>::read(active, n["active"], ctx, pointerAt(ptr, "active"));
            o.setActive(active);
        }
        if (n.contains("position")) {
            glm::vec3 v;
            FieldCodec<glm::vec3>::read(v, n["position"], ctx, pointerAt(ptr, "position"));
            o.transform().setLocalPosition(v);
        }
        if (n.contains("rotation")) {
            glm::quat q;
            FieldCodec<glm::quat>::read(q, n["rotation"], ctx, pointerAt(ptr, "rotation"));
            o.transform().setLocalRotation(q);
        }
        if (n.contains("scale")) {
            const json& s = n["scale"];
            glm::vec3 v;
            // A single number scales all three axes alike: 2 becomes (2, 2, 2).
            if (s.is_number())
                v = glm::vec3(s.get<float>());
            else
                FieldCodec<glm::vec3>::read(v, s, ctx, pointerAt(ptr, "scale"));
            o.transform().setLocalScale(v);
        }
        if (n.contains("components")) {
            const json& list = n["components"];
            std::string lp = pointerAt(ptr, "components");
            if (!list.is_array()) ctx.fail(lp, "expected a list of components");
            for (std::size_t i = 0; i < list.size(); ++i)
                component(o, list[i], pointerAt(lp, i), ctx);
        }
        if (n.contains("children")) {
            const json& list = n["children"];
            std::string lp = pointerAt(ptr, "children");
            if (!list.is_array()) ctx.fail(lp, "expected a list of objects");
            for (std::size_t i = 0; i < list.size(); ++i)
                node(list[i], pointerAt(lp, i), &o, ctx, false);
        }
    }

    // Makes the component at once but leaves its fields for applyFields, because they may refer to
    // objects the walk has not reached.
    void component(Object& o, const json& c, const std::string& ptr, LoadContext& ctx) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
            ctx.fail(ptr, "a component needs a \"type\" text");
        std::string type = c["type"].get<std::string>();
        // The registry also holds plain data types, which cannot be attached to an object, hence
        // the isComponent test.
        const TypeInfo* info = world_.registry().find(type);
        if (!info || !info->isComponent)
            ctx.fail(pointerAt(ptr, "type"), "unknown component type \"" + type + "\"");
        // On a model's node, a component of a type the model already gave it (its
        // MeshRenderer, say) overrides that one's fields.
        Component* existing = fromModel_.count(&o) ? o.component(type) : nullptr;
        // On an ordinary object two entries of one type make two components; on a model's object
        // they can both land on the same one.
        Component& made = existing ? *existing : o.addComponent(info->createComponent());
        if (c.contains("enabled")) {
            bool enabled = true;
            FieldCodec<bool>::read(enabled, c["enabled"], ctx, pointerAt(ptr, "enabled"));
            made.setEnabled(enabled);
        }
        pending_.push_back({&made, info, &c, ptr, &ctx});
    }

    // Runs in the order the components were met. If a prefab and the node using it both set a
    // field on the same model component, the prefab's entry is read first and the node's value
    // stays.
    void applyFields() {
        for (auto& p : pending_)
            p.type->readFields(p.component, *p.node, *p.ctx, p.pointer);
        pending_.clear();
    }

private:
    Scene& scene_;
    World& world_;
    std::deque<LoadContext> contexts_;
    std::vector<PendingFields> pending_;
    std::set<Object*> fromModel_; // objects made by a "model"
    int depth_ = 0;
};

} // namespace

// Checks the document's outer shape before any object is made. If anything later throws, the
// unique_ptr drops the half-built scene, so no cleanup like that in Scene::instantiate is needed.
std::unique_ptr<Scene> buildScene(World& world, const std::string& name, int index,
                                  const std::string& file) {
    const json& doc = world.assets().json(file);
    auto scene = std::make_unique<Scene>(world, name, index);
    LoadContext fileCtx{file, scene.get(), nullptr, &world.assets(), &world.registry()};
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array())
        fileCtx.fail("", "a scene file is an object with an \"objects\" list");
    for (auto& [key, value] : doc.items())
        if (key != "objects" && key != "comment")
            fileCtx.fail("/" + key, "unknown member \"" + key + "\"");
    scene->beginBuild();
    Builder builder(*scene, world);
    LoadContext& ctx = builder.context(file, nullptr);
    const json& objects = doc["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i)
        builder.node(objects[i], pointerAt("/objects", i), nullptr, ctx, false);
    // Must follow the whole loop, so that fields of the first object can refer to the last.
    builder.applyFields();
    scene->endBuild(nullptr);
    return scene;
}

// Does not call beginBuild or endBuild itself; the caller brackets it, as Scene::instantiate does.
Object& buildPrefab(Scene& scene, const PrefabData& prefab, Object* parent) {
    Builder builder(scene, scene.world());
    Object& root = builder.prefabRoot(prefab, parent);
    builder.applyFields();
    return root;
}

Object& Scene::instantiate(const PrefabData& prefab, glm::vec3 position, glm::quat rotation,
                           Object* parent) {
    beginBuild();
    // Objects from this index on belong to this build, which is how the handler below finds what
    // to remove.
    std::size_t before = objects_.size();
    Object* root = nullptr;
    try {
        root = &buildPrefab(*this, prefab, parent);
    } catch (...) {
        // Leave nothing half-built behind: nothing of it has started yet.
        for (std::size_t i = before; i < objects_.size(); ++i)
            objects_[i]->destroyed_ = true;
        // Has to come before the objects leave objects_, as it reads destroyed_ through the
        // parent's plain pointers.
        if (parent) std::erase_if(parent->children_, [](Object* o) { return o->destroyed_; });
        std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
        // Balances beginBuild, since endBuild is not reached on this path.
        --building_;
        throw;
    }
    // Replaces the position and rotation the prefab file gave its root, and does so before
    // endBuild.
    root->transform().setPose(position, rotation);
    endBuild(root);
    return *root;
}

} // namespace kerbside
