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
#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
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

template <> struct FieldCodec<bool> {
    static void read(bool& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if (!j.is_boolean())
            ctx.fail(p, std::string("expected true or false, got ") + jsonTypeName(j));
        out = j.get<bool>();
    }
};

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void read(T& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if (!j.is_number_integer())
            ctx.fail(p, std::string("expected a whole number, got ") + jsonTypeName(j));
        auto v = j.get<long long>();
        if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
            v > static_cast<long long>(std::numeric_limits<T>::max()))
            ctx.fail(p, "number out of range");
        out = static_cast<T>(v);
    }
};

template <class T> struct FieldCodec<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void read(T& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if (!j.is_number()) ctx.fail(p, std::string("expected a number, got ") + jsonTypeName(j));
        out = j.get<T>();
        if (!std::isfinite(out)) ctx.fail(p, "number out of range");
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
        if (!j.is_string()) ctx.fail(p, std::string("expected text, got ") + jsonTypeName(j));
        out = j.get<std::string>();
    }
};

// Vectors are [x, y(, z(, w))]. Colours may also be "#RRGGBB" or "#RRGGBBAA".
template <glm::length_t N> struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
    using V = glm::vec<N, float, glm::defaultp>;
    static void read(V& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
        if constexpr (N >= 3) {
            if (j.is_string()) return readHex(out, j.get<std::string>(), ctx, p);
        }
        if (!j.is_array() || j.size() < (N == 4 ? 3u : N) || j.size() > N)
            ctx.fail(p, "expected an array of " + std::to_string(N) + " numbers");
        if constexpr (N == 4) out.w = 1.0f;
        for (std::size_t i = 0; i < j.size(); ++i) {
            float v = 0;
            FieldCodec<float>::read(v, j[i], ctx, pointerAt(p, i));
            out[static_cast<glm::length_t>(i)] = v;
        }
    }
    static void readHex(V& out, const std::string& s, LoadContext& ctx, const std::string& p) {
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            ctx.fail(p, "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            unsigned v = 0;
            for (int k = 1; k <= 2; ++k) {
                char ch = s[i * 2 + k];
                v *= 16;
                if (ch >= '0' && ch <= '9')
                    v += ch - '0';
                else if (ch >= 'a' && ch <= 'f')
                    v += ch - 'a' + 10;
                else if (ch >= 'A' && ch <= 'F')
                    v += ch - 'A' + 10;
                else
                    ctx.fail(p, "bad hex digit in colour");
            }
            c[i] = v / 255.0f;
        }
        for (glm::length_t i = 0; i < N; ++i)
            out[i] = c[i];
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
        if (!j.is_array()) ctx.fail(p, std::string("expected a list, got ") + jsonTypeName(j));
        out.clear();
        out.resize(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            FieldCodec<T>::read(out[i], j[i], ctx, pointerAt(p, i));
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
        out = j.is_null() ? nullptr : loadAssetField<T>(j, ctx, p);
    }
};

// Plain structs with a describe function are JSON objects of their fields.
template <Described T> struct FieldCodec<T> {
    static void read(T& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p);
};

} // namespace kerbside
