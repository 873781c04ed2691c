#pragma once
// Component: the unit of game behaviour attached to an object.
//
// Life of a component (all on the main thread):
//   onCreate   first start-up phase, when its object is first active in a loaded scene
//   onEnable   after onCreate, and whenever it becomes active and enabled again
//   onStart    second phase: after every component created in the same pass ran onCreate,
//              before its first frame
//   onPhysicsStep, onFrame, onLateFrame   every fixed step / frame, while active and enabled
//   onDisable  when it stops being active and enabled
//   onDestroy  when it or its object is destroyed, or the scene ends
// A component is only visited for onFrame, onLateFrame and onPhysicsStep when its class
// overrides them, so idle components cost nothing per frame.

#include "platform/scene/id_table.h"
#include "platform/scene/sequence.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace kerbside {

class Object;
class Scene;
class World;
class Transform;
class Store;
class Collider;
struct Collision;

enum Hook : std::uint8_t {
    HookFrame = 1 << 0,
    HookLateFrame = 1 << 1,
    HookPhysicsStep = 1 << 2,
};

class Component {
public:
    Component();
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    World& world() const;
    Store& store() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    bool started() const { return started_; }
    // Null from the moment the component or its object is destroyed (see Ref).
    Id id() const { return id_; }

    // The registered type name ("MainMenu"), or "Component" when not registered.
    const std::string& typeName() const;

    // Sequences owned by this component; they end when it or its object is destroyed,
    // and when its object is deactivated.
    SequenceId startSequence(Sequence sequence);
    void stopSequence(SequenceId id);
    void stopAllSequences();

    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}

    void setHooks(std::uint8_t hooks) { hooks_ = hooks; }
    std::uint8_t hooks() const { return hooks_; }

private:
    friend class Object;
    friend class Scene;
    Object* object_ = nullptr;
    const std::string* typeName_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool destroyed_ = false;
    std::uint8_t hooks_ = 0;
    Id id_;

public:
    // Set by the registry when a component is made from a scene file.
    void setTypeName(const std::string* name) { typeName_ = name; }
};

// Which per-frame hooks T overrides.
template <class T> constexpr std::uint8_t hooksOf() {
    std::uint8_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::onFrame), decltype(&Component::onFrame)>)
        h |= HookFrame;
    if constexpr (!std::is_same_v<decltype(&T::onLateFrame), decltype(&Component::onLateFrame)>)
        h |= HookLateFrame;
    if constexpr (!std::is_same_v<decltype(&T::onPhysicsStep), decltype(&Component::onPhysicsStep)>)
        h |= HookPhysicsStep;
    return h;
}

} // namespace kerbside
