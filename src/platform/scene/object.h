#pragma once
// An object in a scene: name, tag, active flag, transform, parent and children, components.
// Objects are owned by their scene; create them with Scene::createObject or instantiate.

#include "platform/scene/id_table.h"
#include "platform/scene/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kerbside {

class Component;
class Scene;
class World;

class Object {
public:
    Object(Scene& scene, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }

    // Active only when this object and all its parents are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);
    bool destroyed() const { return destroyed_; }
    // Null from the moment the object is destroyed (see Ref).
    Id id() const { return id_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // Re-parents; keepWorldPose keeps the world position and rotation.
    void setParent(Object* parent, bool keepWorldPose = true);
    // Direct child by name, or a "/"-separated path below this object.
    Object* find(std::string_view path) const;
    // Names from the scene root joined by "/".
    std::string path() const;
    bool isDescendantOf(const Object& other) const;

    Scene& scene() const { return scene_; }
    World& world() const;

    // Components.
    template <class T, class... Args> T& add(Args&&... args);
    template <class T> T* get() const;
    template <class T> std::vector<T*> getAll() const;
    // Searches this object and its descendants, depth first.
    template <class T> T* getInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    template <class T> T* getInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component& addComponent(std::unique_ptr<Component> component);

private:
    friend class Scene;
    Scene& scene_;
    std::string name_;
    std::string tag_;
    bool active_ = true;
    bool destroyed_ = false;
    Id id_;
    Transform transform_{*this};
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

} // namespace kerbside

#include "platform/scene/component.h"

namespace kerbside {

template <class T, class... Args> T& Object::add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    component->setHooks(hooksOf<T>());
    return static_cast<T&>(addComponent(std::move(component)));
}

template <class T> T* Object::get() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) return t;
    return nullptr;
}

template <class T> std::vector<T*> Object::getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    return out;
}

template <class T> T* Object::getInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = get<T>()) return t;
    for (Object* child : children_)
        if (T* t = child->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T> std::vector<T*> Object::getAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : getAll<T>())
        out.push_back(t);
    for (Object* child : children_)
        for (T* t : child->getAllInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T> T* Object::getInParent() const {
    for (const Object* o = this; o; o = o->parent())
        if (T* t = o->get<T>()) return t;
    return nullptr;
}

} // namespace kerbside
