/*
 * Gives each component an id for its lifetime and forwards its requests to the owning object,
 * scene and world. Most calls here need object_ to be set; isActiveAndEnabled() checks it first.
 */
#include "platform/scene/component.h"

#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/world/world.h"

namespace kerbside {

namespace {
const std::string unnamed = "Component";
}

Component::Component() : id_(IdTable::add(this)) {}

Component::~Component() {
    IdTable::release(id_);
}

Transform& Component::transform() const {
    return object_->transform();
}
Scene& Component::scene() const {
    return object_->scene();
}
World& Component::world() const {
    return object_->world();
}
Store& Component::store() const {
    return object_->world().store();
}

const std::string& Component::typeName() const {
    // The fallback has static storage, so the returned reference stays valid.
    return typeName_ ? *typeName_ : unnamed;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled || destroyed_) return;
    // Set before the scene is told, so that enabledChanged() sees the new state.
    enabled_ = enabled;
    object_->scene().enabledChanged(*this);
}

SequenceId Component::startSequence(Sequence sequence) {
    // The scene is given this component with the sequence, which lets stopAllSequences() name its
    // owner.
    return object_->scene().startSequence(*this, std::move(sequence));
}

void Component::stopSequence(SequenceId id) {
    object_->scene().stopSequence(id);
}

void Component::stopAllSequences() {
    object_->scene().stopSequences(*this);
}

} // namespace kerbside
