// Contacts after a step: which collider pairs touch (with a little slack so resting contacts
// do not flicker), and the onTrigger/onCollision calls for what began, went on or ended.

#include "platform/physics/physics_world.h"

#include "platform/physics/bullet_parts.h"
#include "platform/physics/physics_slots.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

#include <algorithm>

namespace kerbside {

namespace {

// Velocity of a point of a body as it was before the step, when the contact began.
glm::vec3 velocityAt(const btCollisionObject* o, const btVector3& point) {
    if (o->getUserIndex() != bodyTag) return glm::vec3(0.0f);
    auto* b = static_cast<const BodySlot*>(o->getUserPointer());
    btVector3 r = point - b->body->getCenterOfMassPosition();
    return toGlm(b->lastVelocity + b->lastSpin.cross(r));
}

} // namespace

void PhysicsWorld::collectContacts(std::map<PairKey, Contact>& now) {
    btDispatcher& d = *bt_->world.getDispatcher();
    int manifolds = d.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* pm = d.getManifoldByIndexInternal(m);
        int n = pm->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = pm->getBody0();
        const btCollisionObject* o1 = pm->getBody1();
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& pt = pm->getContactPoint(i);
            ColliderSlot* s0 = slotOf(o0, pt.m_index0);
            ColliderSlot* s1 = slotOf(o1, pt.m_index1);
            if (!s0 || !s1 || s0 == s1) continue;
            Collider* c0 = s0->collider;
            Collider* c1 = s1->collider;
            if (!c0 || !c1) continue;
            // Static against static is never a contact.
            if (!s0->owner && !s1->owner) continue;
            bool trigger = c0->isTrigger || c1->isTrigger;
            bool swap = s1->serial < s0->serial;
            PairKey key = swap ? PairKey{s1->serial, s0->serial, c1, c0}
                               : PairKey{s0->serial, s1->serial, c0, c1};
            bool known = pairs_.count(key) > 0;
            // Touching to begin, a little slack to go on, so resting contacts do not flicker.
            float limit = trigger ? (known ? 0.01f : 0.0f) : (known ? 0.02f : 0.005f);
            if (pt.getDistance() > limit) continue;
            auto [it, fresh] = now.try_emplace(key);
            Contact& c = it->second;
            glm::vec3 normal = toGlm(pt.m_normalWorldOnB); // from body1 towards body0
            glm::vec3 rel =
                velocityAt(o0, pt.getPositionWorldOnA()) - velocityAt(o1, pt.getPositionWorldOnB());
            float speed = glm::length(rel);
            if (fresh || speed > c.relativeSpeed) {
                c.trigger = trigger;
                c.point =
                    (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
                c.normal = swap ? -normal : normal;
                c.relativeSpeed = speed;
            }
        }
    }
}

namespace {

// Every component that hears contacts of collider `c`: those on its object and on the
// object of its rigid body.
std::vector<Component*> listenersOf(Collider& c) {
    std::vector<Component*> out;
    auto addAll = [&](const Object& o) {
        for (auto& comp : o.components())
            if (comp->isActiveAndEnabled()) out.push_back(comp.get());
    };
    addAll(c.object());
    if (RigidBody* rb = c.attachedRigidBody(); rb && &rb->object() != &c.object())
        addAll(rb->object());
    return out;
}

enum class Event { Enter, Stay, Exit, Hit };

void send(Event e, Collider& self, Collider& other, const glm::vec3& point, const glm::vec3& normal,
          float speed) {
    Collision col;
    if (e == Event::Hit) {
        col.collider = &self;
        col.otherCollider = &other;
        RigidBody* rb = other.attachedRigidBody();
        col.other = rb ? &rb->object() : &other.object();
        col.point = point;
        col.normal = normal;
        col.relativeSpeed = speed;
    }
    for (Component* c : listenersOf(self)) {
        if (!c->isActiveAndEnabled()) continue;
        switch (e) {
        case Event::Enter:
            c->onTriggerEnter(other);
            break;
        case Event::Stay:
            c->onTriggerStay(other);
            break;
        case Event::Exit:
            c->onTriggerExit(other);
            break;
        case Event::Hit:
            c->onCollisionEnter(col);
            break;
        }
    }
}

} // namespace

void PhysicsWorld::dispatch(const std::map<PairKey, Contact>& now) {
    // Both sides of every pair are registered, so live, when the step ends; a handler may
    // destroy one, but nothing is freed before the frame ends, so the sides are read once
    // here and kept for this call.
    struct Pending {
        Event event;
        PairKey key;
        Collider* a;
        Collider* b;
        Contact contact;
    };
    std::vector<Pending> events;
    auto add = [&](Event e, const PairKey& key, const Contact& contact) {
        Collider* a = key.a.get();
        Collider* b = key.b.get();
        if (a && b) events.push_back({e, key, a, b, contact});
    };
    for (auto& [key, contact] : now) {
        bool known = pairs_.count(key) > 0;
        if (contact.trigger)
            add(known ? Event::Stay : Event::Enter, key, contact);
        else if (!known)
            add(Event::Hit, key, contact);
    }
    for (auto& [key, contact] : pairs_)
        if (contact.trigger && !now.count(key)) add(Event::Exit, key, contact);
    pairs_ = now;
    if (scene_.ending()) return;

    for (const Pending& p : events) {
        Collider& a = *p.a;
        Collider& b = *p.b;
        // An exit is owed even when a handler just switched one side off; the others need
        // both sides still here.
        if (p.event != Event::Exit && (!isLive(&a) || !isLive(&b) || !pairs_.count(p.key)))
            continue;
        send(p.event, a, b, p.contact.point, p.contact.normal, p.contact.relativeSpeed);
        if (p.event != Event::Exit && (!isLive(&a) || !isLive(&b))) continue;
        send(p.event, b, a, p.contact.point, -p.contact.normal, p.contact.relativeSpeed);
    }
}

void PhysicsWorld::exitPairsOf(Collider& gone) {
    // By id: `gone` may be destroyed already, so its own references read null.
    auto involves = [&](const PairKey& key) {
        return key.a.id() == gone.id() || key.b.id() == gone.id();
    };
    std::vector<std::pair<Collider*, Collider*>> ended;
    for (auto& [key, contact] : pairs_) {
        if (!involves(key) || !contact.trigger) continue;
        Collider* a = key.a.id() == gone.id() ? &gone : key.a.get();
        Collider* b = key.b.id() == gone.id() ? &gone : key.b.get();
        if (a && b) ended.emplace_back(a, b);
    }
    std::erase_if(pairs_, [&](auto& kv) { return involves(kv.first); });
    if (scene_.ending()) return;
    for (auto [a, b] : ended) {
        send(Event::Exit, *a, *b, {}, {}, 0.0f);
        send(Event::Exit, *b, *a, {}, {}, 0.0f);
    }
}

} // namespace kerbside
