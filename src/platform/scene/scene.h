#pragma once
// A loaded scene: its objects, the start-up phases, the frame calls, its sequences and its
// systems. Nothing survives a scene change except the store.

#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_system.h"
#include "platform/scene/sequence.h"

#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace kerbside {

class World;
struct PrefabData;

class Scene {
public:
    Scene(World& world, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    World& world() const { return world_; }

    // A new empty root object (or child of `parent`). While the scene is live, its
    // components start as soon as they are added (see Component).
    Object& createObject(std::string name, Object* parent = nullptr);
    // Creates a copy of a prefab at a world pose. Its components run their first phase
    // before this returns and their second phase before the next frame.
    Object& instantiate(const PrefabData& prefab, glm::vec3 position, glm::quat rotation,
                        Object* parent = nullptr);
    // Destroys an object and its children at the end of the frame; it is gone from lookups
    // at once.
    void destroy(Object& object);
    void destroy(Component& component);

    // Lookup among live objects. "Active" means active in the hierarchy.
    std::vector<Object*> roots() const;
    Object* findByPath(std::string_view path) const; // "Canvas/Shop/BuyButton"
    Object* findByName(std::string_view name, bool includeInactive = false) const;
    Object* findWithTag(std::string_view tag) const; // first active
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    template <class T> T* findFirst(bool includeInactive = false) const;
    template <class T> std::vector<T*> findAll(bool includeInactive = false) const;
    // Every live object in creation order.
    const std::vector<std::unique_ptr<Object>>& objects() const { return objects_; }

    // Systems, created on first use.
    template <class T> T& system();
    template <class T> T* findSystem() const;

    // --- driven by the World -------------------------------------------------------------
    // Runs both start-up phases for everything loaded so far; after this the scene is live.
    void start();
    bool live() const { return live_; }
    // True from the moment the scene begins to end; contact handlers are not called then.
    bool ending() const { return ending_; }
    void runPendingStarts();
    void physicsStep(float dt);
    void frame();
    void resumeSequences();
    void lateFrame();
    void endOfFrame();
    void freeDestroyed();
    // Ends every component (onDisable, onDestroy) before the scene is dropped.
    void shutdown();

    // --- used by Object, Component and the scene builder ---------------------------------
    // While building, new objects and components wait; endBuild starts what is active.
    void beginBuild() { ++building_; }
    void endBuild(Object* root);
    void componentAdded(Component& c);
    void activationChanged(Object& root, bool nowActive);
    void enabledChanged(Component& c);
    SequenceId startSequence(Component& owner, Sequence sequence);
    void stopSequence(SequenceId id);
    void stopSequences(const Component& owner);
    std::size_t sequenceCount() const { return sequences_.size(); }

private:
    struct Running {
        SequenceId id;
        Sequence::Handle handle;
        Ref<Component> owner;
        std::string ownerType; // for messages, also once the owner is gone
        std::uint64_t frame;   // frame on which it last suspended
        bool stopped = false;
        bool running = false;
    };

    void activateComponent(Component& c);
    void deactivateComponent(Component& c);
    void resume(Running& r);
    void sweepSequences();
    void resumeWhere(bool endOfFrameOnly);
    void markDestroyed(Object& o);
    void callHook(std::uint8_t hook);

    World& world_;
    std::string name_;
    int buildIndex_;
    bool live_ = false;
    bool shutDown_ = false;
    bool ending_ = false;
    int building_ = 0;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Component*> pendingStart_;
    std::vector<Object*> pendingDestroyObjects_;
    std::vector<Component*> pendingDestroyComponents_;
    std::list<Running> sequences_; // a list, so starting one while others run moves nothing
    SequenceId nextSequence_ = 1;
    std::vector<Component*> hooked_; // components whose class overrides a per-frame hook
    bool hookedDirty_ = false;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
};

template <class T> T* Scene::findFirst(bool includeInactive) const {
    for (auto& o : objects_) {
        if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* t = o->get<T>()) return t;
    }
    return nullptr;
}

template <class T> std::vector<T*> Scene::findAll(bool includeInactive) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
        if (o->destroyed_ || (!includeInactive && !o->activeInHierarchy())) continue;
        for (T* t : o->getAll<T>())
            out.push_back(t);
    }
    return out;
}

template <class T> T& Scene::system() {
    auto it = systems_.find(typeid(T));
    if (it != systems_.end()) return static_cast<T&>(*it->second);
    auto created = std::make_unique<T>(*this);
    T& ref = *created;
    systemOrder_.push_back(created.get());
    systems_.emplace(typeid(T), std::move(created));
    return ref;
}

template <class T> T* Scene::findSystem() const {
    auto it = systems_.find(typeid(T));
    return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
}

} // namespace kerbside
