#pragma once
// One-instance access to a component type T in the loaded scene, for managers that expect
// exactly one of themselves:
//   1. the cached instance, while it still lives in the scene;
//   2. otherwise the only T in the scene, cached;
//   3. more than one: an error, every one of their objects destroyed, and no instance;
//   4. none: a new object named after T carrying a new T, cached.

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene.h"
#include "platform/world/world.h"

#include <algorithm>
#include <string>
#include <typeinfo>

namespace kerbside {

template <class T> class Singleton {
public:
    static T* Instance(Scene& scene) {
        std::vector<T*> all = scene.findAll<T>(true);
        // The cached pointer is only trusted while it is still one of the scene's live T's.
        if (instance_ && std::find(all.begin(), all.end(), instance_) != all.end())
            return instance_;
        instance_ = nullptr;
        if (all.size() == 1) {
            instance_ = all.front();
            return instance_;
        }
        if (all.size() > 1) {
            logging::error("You have more than one " + typeName(scene) +
                           " in the scene. You only need 1, it's a singleton!");
            for (T* t : all)
                scene.destroy(t->object());
            return nullptr;
        }
        Object& holder = scene.createObject(typeName(scene));
        instance_ = &holder.add<T>();
        return instance_;
    }

    // Caches the component when it is a T; anything else clears the cache.
    static void setInstance(Component* component) { instance_ = dynamic_cast<T*>(component); }

    static std::string typeName(const Scene& scene) {
        if (const TypeInfo* info = scene.world().registry().find<T>()) return info->name;
        return typeid(T).name();
    }

private:
    static inline Ref<T> instance_;
};

} // namespace kerbside
