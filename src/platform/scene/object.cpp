/*
 * Keeps the object tree and its active state. An object is effectively active when it and all its
 * ancestors have their flag on and are not destroyed. setActive and setParent change one link or
 * flag and call Scene::activationChanged only when that effective state changes, which is what
 * makes component handlers run.
 */
#include "platform/scene/object.h"

#include "platform/scene/scene.h"

#include <algorithm>

namespace kerbside {

Object::Object(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), id_(IdTable::add(this)) {}

Object::~Object() {
    IdTable::release(id_);
}

World& Object::world() const {
    return scene_.world();
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->active_ || o->destroyed_) return false;
    return true;
}

void Object::setActive(bool active) {
    if (active_ == active || destroyed_) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    active_ = active;
    if (parentActive) scene_.activationChanged(*this, active);
}

void Object::setParent(Object* parent, bool keepWorldPose) {
    // A parent that is this object or lies below it is refused: the loop it would form would keep
    // the parent walks from ending.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    glm::vec3 pos = transform_.position();
    glm::quat rot = transform_.rotation();
    bool wasActive = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (keepWorldPose) transform_.setPose(pos, rot);
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) scene_.activationChanged(*this, nowActive);
}

Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        // Takes the first live child of that name and never backtracks: for "A/B", a first A
        // without a B gives null even if a second A has one.
        for (Object* c : at->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Object*>(at);
}

std::string Object::path() const {
    std::string p = name_;
    for (const Object* o = parent_; o; o = o->parent_)
        p = o->name_ + "/" + p;
    return p;
}

bool Object::isDescendantOf(const Object& other) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &other) return true;
    return false;
}

Component& Object::addComponent(std::unique_ptr<Component> component) {
    // The owner is set and the component stored before the scene hears of it, because
    // componentAdded may run onCreate at once.
    component->object_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    scene_.componentAdded(ref);
    return ref;
}

} // namespace kerbside
