#pragma once
// How one field's JSON value becomes its C++ value. Every field type a component or data
// type may declare has a codec here: numbers, text, vectors and colours, lists, enums,
// object and component references ("@Path/To/Object"), assets (by relative file path),
// nested data types with a describe function, and interface events.

#include "platform/data/load_context.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <limits>
#include <array>
#include <string>
#include <type_traits>
#include <vector>

namespace kerbside {

template <class T> class TypeBuilder;
struct TypeInfo;
template <class T> const TypeInfo& describedType();

// An asset type is loaded through Assets::get<T>(path) and names itself for messages.
template <class T>
concept AssetType = requires {
    T::assetKind;
};

template <class T>
concept Described = requires(TypeBuilder<T>& b) {
    T::describe(b);
};

template <class T, class Enable = void> struct FieldCodec;

const char* jsonTypeName(const nlohmann::json& j);
std::string pointerAt(const std::string& pointer, const std::string& key);
std::string pointerAt(const std::string& pointer, std::size_t index);
// The asset behind a relative path, or a LoadError. Defined with Assets.
template <AssetType T>
T* loadAssetField(const nlohmann::json& j, LoadContext& ctx, const std::string& ptr);

// The readers behind the codecs, out of line so that a header declaring fields never needs
// the whole JSON library. Each fails through ctx with the pointer and what was expected.
void readBool(bool& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
long long readWhole(const nlohmann::json& j, long long lo, long long hi, LoadContext& ctx,
                    const std::string& p);
// A finite number no larger in size than `largest` (so a float field never overflows).
double readReal(const nlohmann::json& j, double largest, LoadContext& ctx, const std::string& p);
void readText(std::string& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
// n floats from [x, y(, z(, w))]; a 4-vector may give 3 (w = 1); 3- and 4-vectors may also be
// colours "#RRGGBB" or "#RRGGBBAA".
void readFloats(float* out, int n, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
// The length of a list, failing for anything else; and one of its items.
std::size_t listLength(const nlohmann::json& j, LoadContext& ctx, const std::string& p);
const nlohmann::json& listItem(const nlohmann::json& j, std::size_t i);
void expectObject(const nlohmann::json& j, LoadContext& ctx, const std::string& p);
// The relative path an asset field names ("expected a <kind> file path" otherwise).
std::string assetPath(const nlohmann::json& j, const char* kind, LoadContext& ctx,
                      const std::string& p);
bool isNull(const nlohmann::json& j);

template <> struct FieldCodec<bool> {
    static void read(bool& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        readBool(out, j, ctx, p);
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(T& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        // Wider unsigned types than long long are not used in data files.
        out = static_cast<T>(readWhole(j, static_cast<long long>(std::numeric_limits<T>::min()),
                                       static_cast<long long>(std::numeric_limits<T>::max()), ctx,
                                       p));
    }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(T& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        out =
            static_cast<T>(readReal(j, static_cast<double>(std::numeric_limits<T>::max()), ctx, p));
    }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void read(T& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        int v = 0;
        FieldCodec<int>::read(v, j, ctx, p);
        out = static_cast<T>(v);
    }
};

template <> struct FieldCodec<std::string> {
    static void read(std::string& out, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& p) {
        readText(out, j, ctx, p);
    }
};

template <glm::length_t N> struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void read(V& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        float v[4] = {0, 0, 0, 1};
        readFloats(v, N, j, ctx, p);
        for (glm::length_t i = 0; i < N; ++i)
            out[i] = v[i];
    }
};

// Rotations are Euler angles in degrees [x, y, z].
template <> struct FieldCodec<glm::quat> {
    static void read(glm::quat& out, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& p);
};

template <class T> struct FieldCodec<std::vector<T>> {
    static void read(std::vector<T>& out, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& p) {
        std::size_t n = listLength(j, ctx, p);
        out.clear();
        out.resize(n);
        for (std::size_t i = 0; i < n; ++i)
            FieldCodec<T>::read(out[i], listItem(j, i), ctx, pointerAt(p, i));
    }
};

// Fixed-length lists: exactly N entries, so code may index them without a check.
template <class T, std::size_t N> struct FieldCodec<std::array<T, N>> {
    static void read(std::array<T, N>& out, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& p) {
        std::size_t n = listLength(j, ctx, p);
        if (n != N) ctx.fail(p, "expected a list of exactly " + std::to_string(N) + " entries");
        for (std::size_t i = 0; i < N; ++i)
            FieldCodec<T>::read(out[i], listItem(j, i), ctx, pointerAt(p, i));
    }
};

template <> struct FieldCodec<Object*> {
    static void read(Object*& out, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& p) {
        out = ctx.resolveObject(j, p);
    }
};

// A reference to the first component of type T on the named object.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T> && !AssetType<T>>> {
    static void read(T*& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        Object* o = ctx.resolveObject(j, p);
        out = nullptr;
        if (!o) return;
        out = o->get<T>();
        if (!out) ctx.fail(p, "object \"" + o->path() + "\" has no component of the expected type");
    }
};

// References that know when their target is gone read the same "@A/B" paths.
template <class T> struct FieldCodec<Ref<T>> {
    static void read(Ref<T>& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        T* target = nullptr;
        FieldCodec<T*>::read(target, j, ctx, p);
        out = target;
    }
};

template <AssetType T> struct FieldCodec<T*> {
    static void read(T*& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        out = isNull(j) ? nullptr : loadAssetField<T>(j, ctx, p);
    }
};

// Plain structs with a describe function are JSON objects of their fields.
template <Described T> struct FieldCodec<T> {
    static void read(T& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
};

} // namespace kerbside
