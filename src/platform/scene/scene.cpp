/*
 * Drives the life of objects, components and coroutine sequences. activateComponent runs onCreate
 * and onEnable and queues the component, runPendingStarts gives it onStart, and callHook visits it
 * from then on. Flags on the component record which calls it has had, so activating it again does
 * not repeat them. Destruction has two halves: destroy releases ids at once, while freeDestroyed
 * later runs onDestroy and frees memory. Sequences are likewise only marked stopped, and
 * sweepSequences frees them when their body is not running.
 */
#include "platform/scene/scene.h"

#include "platform/log/log.h"
#include "platform/world/world.h"

#include <algorithm>

namespace kerbside {

Scene::Scene(World& world, std::string name, int buildIndex)
    : world_(world), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
    shutdown();
    // shutdown leaves a sequence whose body is still running in the list; whatever remains is
    // freed here.
    for (Running& r : sequences_)
        r.handle.destroy();
    sequences_.clear();
    // Components may still talk to systems while they are freed, so objects go first.
    objects_.clear();
    systemOrder_.clear();
    systems_.clear();
}

Object& Scene::createObject(std::string name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *objects_.back();
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
    }
    return o;
}

void Scene::endBuild(Object* root) {
    // Builds can nest: with building_ at 2, the inner call only lowers it to 1, and activation
    // waits for the call that reaches 0.
    if (--building_ > 0 || !live_ || !root || !root->activeInHierarchy()) return;
    activationChanged(*root, true);
}

// --- lifecycle ------------------------------------------------------------------------------

void Scene::componentAdded(Component& c) {
    if (!live_ || building_ > 0 || shutDown_) return;
    if (c.object().activeInHierarchy()) activateComponent(c);
}

void Scene::activateComponent(Component& c) {
    if (c.destroyed_) return;
    if (!c.created_) {
        // Set before the handler runs, so that an activation triggered from inside onCreate does
        // not call it a second time.
        c.created_ = true;
        if (c.hooks_) hooked_.push_back(&c);
        c.onCreate();
    }
    // Checked again after onCreate, which may have disabled the component or switched its object
    // off.
    if (c.enabled_ && !c.enableCalled_ && c.isActiveAndEnabled()) {
        c.enableCalled_ = true;
        c.onEnable();
    }
    // The same component can be queued twice if it is switched off and on before its start;
    // runPendingStarts skips it once started_ is set.
    if (!c.started_ && c.enabled_) pendingStart_.push_back(&c);
}

void Scene::deactivateComponent(Component& c) {
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.onDisable();
    }
    // Done even when onDisable was not due, since a disabled component on an active object can
    // still own sequences.
    stopSequences(c);
}

namespace {
// The object and every descendant whose own flag is on, parents first.
void collectActive(Object& o, std::vector<Object*>& out) {
    // The root is taken without looking at its own flag, because on deactivation that flag is
    // already off when this runs.
    out.push_back(&o);
    for (Object* child : o.children())
        if (child->activeSelf() && !child->destroyed()) collectActive(*child, out);
}

// Returns a copy of the pointers, so a handler that adds a component to the object does not upset
// the caller's loop. The added one is activated through componentAdded instead.
std::vector<Component*> componentsOf(const Object& o) {
    std::vector<Component*> out;
    for (auto& c : o.components())
        out.push_back(c.get());
    return out;
}
} // namespace

void Scene::activationChanged(Object& root, bool nowActive) {
    if (!live_ || building_ > 0 || shutDown_) return;
    std::vector<Object*> affected;
    collectActive(root, affected);
    for (Object* o : affected) {
        for (Component* c : componentsOf(*o)) {
            // A handler may have switched the object back in the meantime.
            if (nowActive && o->activeInHierarchy())
                activateComponent(*c);
            else if (!nowActive)
                deactivateComponent(*c);
        }
    }
}

void Scene::enabledChanged(Component& c) {
    // Nothing is called while the object is inactive; activateComponent reads enabled_ when the
    // object comes back.
    if (!live_ || building_ > 0 || shutDown_ || !c.object().activeInHierarchy()) return;
    if (c.enabled_)
        activateComponent(c);
    else if (c.enableCalled_) {
        // Unlike deactivateComponent, this leaves sequences alone: disabling a component does not
        // end them, deactivating its object does.
        c.enableCalled_ = false;
        c.onDisable();
    }
}

void Scene::start() {
    if (live_) return;
    // Set before any handler runs, so that components added from onCreate pass the live_ test in
    // componentAdded and are activated too.
    live_ = true;
    std::vector<Object*> snapshot;
    for (auto& o : objects_)
        snapshot.push_back(o.get());
    for (Object* o : snapshot) {
        if (!o->activeInHierarchy()) continue;
        for (Component* c : componentsOf(*o))
            if (o->activeInHierarchy()) activateComponent(*c);
    }
    runPendingStarts();
}

void Scene::runPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        // The queue is emptied first because onStart may activate more components; those land in
        // pendingStart_ and form the next batch of the same call.
        batch.swap(pendingStart_);
        for (Component* c : batch) {
            // One that is inactive or disabled now simply leaves the queue. Since started_ is
            // still false, its next activation queues it again.
            if (c->destroyed_ || c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->onStart();
        }
    }
}

void Scene::callHook(std::uint8_t hook) {
    if (hookedDirty_) {
        std::erase_if(hooked_, [](Component* c) { return c->destroyed_; });
        hookedDirty_ = false;
    }
    std::vector<Component*> snapshot;
    snapshot.reserve(hooked_.size());
    for (Component* c : hooked_)
        if (c->hooks_ & hook) snapshot.push_back(c);
    for (Component* c : snapshot) {
        // Tested just before each call, since an earlier handler in this pass may have destroyed
        // or switched off a later component.
        if (c->destroyed_ || !c->started_ || !c->enableCalled_ || !c->isActiveAndEnabled())
            continue;
        if (hook == HookFrame)
            c->onFrame();
        else if (hook == HookLateFrame)
            c->onLateFrame();
        else
            c->onPhysicsStep();
    }
}

void Scene::physicsStep(float dt) {
    callHook(HookPhysicsStep);
    for (SceneSystem* s : systemOrder_)
        s->physicsStep(dt);
}

void Scene::frame() {
    callHook(HookFrame);
    for (SceneSystem* s : systemOrder_)
        s->frame();
}

void Scene::lateFrame() {
    callHook(HookLateFrame);
}

// --- sequences ------------------------------------------------------------------------------

SequenceId Scene::startSequence(Component& owner, Sequence sequence) {
    Sequence::Handle h = sequence.release();
    // Id 0 means that nothing was started; real ids count up from 1.
    if (!h) return 0;
    if (owner.destroyed_ || !owner.object().activeInHierarchy() || shutDown_) {
        logging::warning("a sequence of " + owner.typeName() + " on \"" + owner.object().path() +
                         "\" was not started: its object is inactive");
        h.destroy();
        return 0;
    }
    SequenceId id = nextSequence_++;
    sequences_.push_back(Running{id, h, &owner, owner.typeName(), world_.time().frameCount});
    // Runs the body up to its first wait before returning. If it ends right there, the entry stays
    // in the list, marked stopped, until the next sweep.
    resume(sequences_.back());
    return id;
}

void Scene::resume(Running& r) {
    // While this is set, sweepSequences will not free the coroutine and resumeWhere will not enter
    // it again, even if its own body leads back here.
    r.running = true;
    r.handle.promise().wait = {};
    r.handle.resume();
    r.running = false;
    auto& promise = r.handle.promise();
    if (promise.error) {
        // Rethrown only to read the message for the log; the failure ends this sequence and no
        // other.
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            logging::error("a sequence of " + r.ownerType + " failed: " + e.what());
        } catch (...) {
            logging::error("a sequence of " + r.ownerType + " failed");
        }
        r.stopped = true;
        return;
    }
    if (r.handle.done()) {
        r.stopped = true;
        return;
    }
    r.frame = world_.time().frameCount;
    WaitState& w = promise.wait;
    // For timed waits, until holds a duration up to this point and a clock value afterwards: a
    // wait of 2 begun at time 10 becomes 12.
    if (w.kind == WaitKind::GameTime)
        w.until += world_.time().time;
    else if (w.kind == WaitKind::RealTime)
        w.until += world_.time().realtime;
}

void Scene::resumeWhere(bool endOfFrameOnly) {
    const Time& t = world_.time();
    for (Running& r : sequences_) {
        if (r.stopped || r.running) continue;
        const WaitState& w = r.handle.promise().wait;
        // A sequence that suspended in frame 7 is not resumed before frame 8, even if its time is
        // up. This also holds back one started during this pass, which the loop still reaches at
        // the end of the list. End-of-frame waits ignore it and can resume in the frame they
        // began.
        bool later = t.frameCount > r.frame;
        bool ready = false;
        switch (w.kind) {
        case WaitKind::EndOfFrame:
            ready = endOfFrameOnly;
            break;
        case WaitKind::GameTime:
            ready = !endOfFrameOnly && later && t.time >= w.until;
            break;
        case WaitKind::RealTime:
            ready = !endOfFrameOnly && later && t.realtime >= w.until;
            break;
        case WaitKind::NextFrame:
        case WaitKind::None:
            ready = !endOfFrameOnly && later;
            break;
        case WaitKind::Until:
            // The condition may read the owner: not asked once the owner is gone.
            ready = !endOfFrameOnly && later && (!w.predicate || !r.owner || w.predicate());
            break;
        }
        if (!ready) continue;
        // Its body runs on its owner: never once the owner is gone.
        if (r.owner)
            resume(r);
        else
            r.stopped = true;
    }
    sweepSequences();
}

void Scene::resumeSequences() {
    resumeWhere(false);
}

void Scene::endOfFrame() {
    resumeWhere(true);
}

void Scene::sweepSequences() {
    for (auto it = sequences_.begin(); it != sequences_.end();) {
        if (it->stopped && !it->running) {
            it->handle.destroy();
            it = sequences_.erase(it);
        } else {
            ++it;
        }
    }
}

void Scene::stopSequence(SequenceId id) {
    // Only marks the entry, because the call may come from the sequence's own body or from inside
    // the loop in resumeWhere.
    for (Running& r : sequences_)
        if (r.id == id) r.stopped = true;
}

void Scene::stopSequences(const Component& owner) {
    // By id: the owner may be destroyed already, and its id still names it.
    for (Running& r : sequences_)
        if (r.owner.id() == owner.id()) r.stopped = true;
}

// --- destruction ----------------------------------------------------------------------------

void Scene::markDestroyed(Object& o) {
    o.destroyed_ = true;
    // A child destroyed earlier is released a second time here, which does nothing because its
    // generation has moved on. Components keep destroyed_ false, which tells freeDestroyed that
    // their onDestroy is still due.
    IdTable::release(o.id_);
    for (auto& c : o.components_)
        IdTable::release(c->id_);
    for (Object* child : o.children_)
        markDestroyed(*child);
}

void Scene::destroy(Object& object) {
    if (object.destroyed_) return;
    // Handlers run before the marking below, so ids and lookups still work inside onDisable.
    if (live_ && object.activeInHierarchy()) {
        std::vector<Object*> affected;
        collectActive(object, affected);
        for (Object* o : affected)
            for (Component* c : componentsOf(*o))
                deactivateComponent(*c);
    }
    markDestroyed(object);
    pendingDestroyObjects_.push_back(&object);
}

void Scene::destroy(Component& component) {
    if (component.destroyed_) return;
    deactivateComponent(component);
    component.destroyed_ = true;
    IdTable::release(component.id_);
    hookedDirty_ = true;
    pendingDestroyComponents_.push_back(&component);
}

void Scene::freeDestroyed() {
    if (pendingDestroyObjects_.empty() && pendingDestroyComponents_.empty()) return;
    for (SceneSystem* s : systemOrder_)
        s->beforeDestroy();
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<Component*> comps;
        comps.swap(pendingDestroyComponents_);
        for (Component* c : comps) {
            stopSequences(*c);
            // A component whose object was never active had no onCreate, so it gets no onDestroy
            // either.
            if (c->created_) c->onDestroy();
        }
        std::vector<Object*> objs;
        objs.swap(pendingDestroyObjects_);
        for (Object* o : objs) {
            std::vector<Object*> tree;
            std::vector<Object*> stack{o};
            while (!stack.empty()) {
                Object* at = stack.back();
                stack.pop_back();
                tree.push_back(at);
                for (Object* ch : at->children_)
                    stack.push_back(ch);
            }
            for (Object* t : tree)
                for (Component* c : componentsOf(*t)) {
                    stopSequences(*c);
                    // Skips components destroyed on their own, which had their onDestroy in the
                    // loop above.
                    if (!c->destroyed_) {
                        c->destroyed_ = true;
                        if (c->created_) c->onDestroy();
                    }
                }
        }
        // Coroutine frames go before the components, so locals destroyed with them can still reach
        // their owner.
        sweepSequences();
        // Destroying an object does not set hookedDirty_, so its components must leave hooked_
        // here, before their memory goes.
        std::erase_if(hooked_, [](Component* c) { return c->destroyed_; });
        // Must come before objects_ is trimmed, since it reaches each component's list through its
        // object.
        for (Component* c : comps) {
            auto& list = c->object_->components_;
            std::erase_if(list, [c](auto& p) { return p.get() == c; });
        }
        for (Object* o : objs)
            if (o->parent_ && !o->parent_->destroyed_) std::erase(o->parent_->children_, o);
        std::erase_if(objects_, [](auto& o) { return o->destroyed_; });
    }
}

void Scene::shutdown() {
    if (shutDown_) return;
    ending_ = true;
    if (live_) {
        // Two passes: every component is disabled before the first onDestroy runs.
        for (auto& o : objects_)
            for (Component* c : componentsOf(*o)) {
                if (c->enableCalled_) {
                    c->enableCalled_ = false;
                    c->onDisable();
                }
            }
        for (auto& o : objects_)
            for (Component* c : componentsOf(*o))
                if (c->created_ && !c->destroyed_) {
                    c->destroyed_ = true;
                    c->onDestroy();
                }
    }
    shutDown_ = true;
    for (Running& r : sequences_)
        r.stopped = true;
    sweepSequences();
}

// --- lookup ---------------------------------------------------------------------------------

std::vector<Object*> Scene::roots() const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (!o->parent_ && !o->destroyed_) out.push_back(o.get());
    return out;
}

Object* Scene::findByPath(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& o : objects_) {
        if (o->parent_ || o->destroyed_ || o->name_ != first) continue;
        if (slash == std::string_view::npos) return o.get();
        // If the rest of the path is not found, the search goes on with the next root of the same
        // name. For "Canvas/Shop", a first Canvas without a Shop does not hide a second one that
        // has it.
        if (Object* found = o->find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

Object* Scene::findByName(std::string_view name, bool includeInactive) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name && (includeInactive || o->activeInHierarchy()))
            return o.get();
    return nullptr;
}

Object* Scene::findWithTag(std::string_view tag) const {
    // activeInHierarchy is false for destroyed objects, so they need no test of their own.
    for (auto& o : objects_)
        if (o->tag_ == tag && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> Scene::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o->tag_ == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

} // namespace kerbside
