#pragma once
// The name a listing shows for a field's type: "int", "vec3", "list of Cars",
// "reference to Button", "texture file". Light on purpose: the registry header includes it,
// so it knows the reference template by declaration only; event.h names its events.

#include <glm/fwd.hpp>

#include <array>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace kerbside {

class Object;
class Component;
template <class T> class Ref;

// A class's name as written in the code, without the kerbside:: (or anonymous) namespace.
std::string readableTypeName(const std::type_info& type);

template <class T>
concept NamedAsset = requires {
    T::assetKind;
};

template <class T> struct FieldTypeName {
    static std::string get() { return readableTypeName(typeid(T)); }
};

template <class T> std::string fieldTypeName() {
    return FieldTypeName<T>::get();
}

template <> struct FieldTypeName<bool> {
    static std::string get() { return "bool"; }
};
template <> struct FieldTypeName<std::string> {
    static std::string get() { return "string"; }
};
template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct FieldTypeName<T> {
    static std::string get() {
        if (std::is_same_v<T, int>) return "int";
        return "int (" + readableTypeName(typeid(T)) + ")";
    }
};
template <class T>
requires std::is_floating_point_v<T>
struct FieldTypeName<T> {
    static std::string get() { return "float"; }
};
// Enums are whole numbers in the files.
template <class T>
requires std::is_enum_v<T>
struct FieldTypeName<T> {
    static std::string get() { return "int (" + readableTypeName(typeid(T)) + ")"; }
};
template <glm::length_t N> struct FieldTypeName<glm::vec<N, float, glm::defaultp>> {
    static std::string get() { return "vec" + std::to_string(N); }
};
template <> struct FieldTypeName<glm::quat> {
    static std::string get() { return "rotation"; }
};
template <class T> struct FieldTypeName<std::vector<T>> {
    static std::string get() { return "list of " + fieldTypeName<T>(); }
};
template <class T, std::size_t N> struct FieldTypeName<std::array<T, N>> {
    static std::string get() { return "list of " + std::to_string(N) + " " + fieldTypeName<T>(); }
};

// Object and component references are "@Path/To/Object" in the files, assets relative
// file paths.
template <class T> struct FieldTypeName<T*> {
    static std::string get() {
        if constexpr (NamedAsset<T>)
            return std::string(T::assetKind) + " file";
        else if constexpr (std::is_same_v<T, Object> || std::is_base_of_v<Component, T>)
            return "reference to " + readableTypeName(typeid(T));
        else
            return readableTypeName(typeid(T*));
    }
};
template <class T> struct FieldTypeName<Ref<T>> {
    static std::string get() { return "reference to " + readableTypeName(typeid(T)); }
};

} // namespace kerbside
