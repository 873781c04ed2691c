#pragma once
// Ref<T>: a field that points at another object (Ref<Object>) or component (Ref<SomeComponent>)
// and knows when its target is gone. get() reads null from the moment the target is destroyed,
// not only once it is freed at the frame end, and a slot reused by a new object never makes an
// old reference point at it. Keep raw pointers to objects for the length of one call only;
// anything kept across frames is a Ref.
//
// T may be incomplete where the field is declared; it must be complete where the reference is
// set or read.

#include "platform/scene/id_table.h"
#include "platform/scene/object.h"

#include <cstddef>
#include <type_traits>

namespace kerbside {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(idOf(target)) {}
    Ref& operator=(T* target) {
        id_ = idOf(target);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        id_ = {};
        return *this;
    }

    // The target while it lives, else null.
    T* get() const {
        void* p = IdTable::lookup(id_);
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, Object>)
            return static_cast<Object*>(p);
        else
            return static_cast<T*>(static_cast<Component*>(p));
    }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    // Whether a target was ever set (it may be gone since; get() tells).
    bool assigned() const { return !id_.null(); }
    void reset() { id_ = {}; }
    Id id() const { return id_; }

private:
    static Id idOf(T* target) {
        static_assert(std::is_same_v<T, Object> || std::is_base_of_v<Component, T>,
                      "Ref holds an Object or a Component");
        if (!target) return {};
        if constexpr (std::is_same_v<T, Object>)
            return target->id();
        else
            return static_cast<const Component*>(target)->id();
    }

    Id id_;
};

} // namespace kerbside
