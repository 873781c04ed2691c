#pragma once
// A component field's current value as the scene dump shows it: a number, a flag, a text, an
// object's path for a reference ("@Canvas/Shop"), or a list of those. Fields of other kinds
// (assets, events, nested records) show nothing.

#include "platform/scene/id_table.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace kerbside {

struct FieldValue {
    std::variant<std::monostate, bool, long long, double, std::string> scalar;
    std::vector<FieldValue> list;
    bool isList = false;
};

// Made out of line: the inlined variant copies trip a false "may be used uninitialized".
FieldValue fieldNull();
FieldValue fieldFlag(bool v);
FieldValue fieldInteger(long long v);
FieldValue fieldNumber(double v);
FieldValue fieldText(const std::string& v);
// An empty list; append with addToList.
FieldValue fieldList();
void addToList(FieldValue& list, FieldValue item);

template <class V> struct FieldShow {
    static std::optional<FieldValue> show(const V& v) {
        if constexpr (std::is_same_v<V, bool>)
            return fieldFlag(v);
        else if constexpr (std::is_enum_v<V>)
            return fieldInteger(static_cast<long long>(v));
        else if constexpr (std::is_integral_v<V>)
            return fieldInteger(static_cast<long long>(v));
        else if constexpr (std::is_floating_point_v<V>)
            return fieldNumber(static_cast<double>(v));
        else if constexpr (std::is_same_v<V, std::string>)
            return fieldText(v);
        else
            return std::nullopt;
    }
};

template <glm::length_t N> struct FieldShow<glm::vec<N, float, glm::defaultp>> {
    static std::optional<FieldValue> show(const glm::vec<N, float, glm::defaultp>& v) {
        FieldValue out = fieldList();
        for (glm::length_t i = 0; i < N; ++i)
            addToList(out, fieldNumber(static_cast<double>(v[i])));
        return out;
    }
};

template <class T> struct FieldShow<Ref<T>> {
    // By id, so the target's own type need not be complete where the field is described.
    static std::optional<FieldValue> show(const Ref<T>& r) {
        void* p = IdTable::lookup(r.id());
        if (!p) return fieldNull();
        const Object* o = nullptr;
        if constexpr (std::is_same_v<T, Object>)
            o = static_cast<const Object*>(p);
        else
            o = &static_cast<const Component*>(p)->object();
        return fieldText("@" + o->path());
    }
};

template <class E> struct FieldShow<std::vector<E>> {
    static std::optional<FieldValue> show(const std::vector<E>& v) {
        FieldValue out = fieldList();
        for (const E& e : v) {
            std::optional<FieldValue> shown = FieldShow<E>::show(e);
            if (!shown) return std::nullopt;
            addToList(out, std::move(*shown));
        }
        return out;
    }
};

template <class E, std::size_t N> struct FieldShow<std::array<E, N>> {
    static std::optional<FieldValue> show(const std::array<E, N>& v) {
        FieldValue out = fieldList();
        for (const E& e : v) {
            std::optional<FieldValue> shown = FieldShow<E>::show(e);
            if (!shown) return std::nullopt;
            addToList(out, std::move(*shown));
        }
        return out;
    }
};

} // namespace kerbside
