#pragma once
// The one table of every component type and data type the files may name: how to make it,
// its fields, and its public operations. The scene loader, the scenario runner and the
// interface event bindings all read it.
//
//   void MainMenu::describe(TypeBuilder<MainMenu>& t) {
//       t.field("carSpawnLocation", &MainMenu::carSpawnLocation);
//       t.method("BuyCar", &MainMenu::BuyCar);
//       t.method("SelectScene", &MainMenu::SelectScene);   // takes an int
//   }
//   registry.addComponent<MainMenu>("MainMenu");

#include "platform/data/arg.h"
#include "platform/data/assets.h"
#include "platform/data/field_codec.h"
#include "platform/scene/component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace kerbside {

struct FieldInfo {
    std::function<void(void* instance, const nlohmann::json&, LoadContext&, const std::string&)>
        read;
};

struct MethodInfo {
    std::string name;
    ArgKind kind = ArgKind::None;
    std::function<void(void* instance, const Arg&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::map<std::string, FieldInfo, std::less<>> fields;
    std::map<std::string, MethodInfo, std::less<>> methods;

    const MethodInfo* method(std::string_view n) const {
        auto it = methods.find(n);
        return it == methods.end() ? nullptr : &it->second;
    }
    // Applies every member of `node` except "type" to `instance`; unknown members fail.
    void readFields(void* instance, const nlohmann::json& node, LoadContext& ctx,
                    const std::string& pointer) const;
};

template <class T> class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class V> TypeBuilder& field(const std::string& name, V C::*member) {
        info_.fields[name].read = [member](void* p, const nlohmann::json& j, LoadContext& ctx,
                                           const std::string& ptr) {
            FieldCodec<V>::read(static_cast<T*>(p)->*member, j, ctx, ptr);
        };
        return *this;
    }

    template <class C, class R> TypeBuilder& method(const std::string& name, R (C::*fn)()) {
        add(name, ArgKind::None, [fn](void* p, const Arg&) { (static_cast<T*>(p)->*fn)(); });
        return *this;
    }
    template <class C, class R, class A>
    TypeBuilder& method(const std::string& name, R (C::*fn)(A)) {
        using Plain = std::remove_cvref_t<A>;
        constexpr ArgKind kind = std::is_same_v<Plain, bool>          ? ArgKind::Bool
                                 : std::is_integral_v<Plain>          ? ArgKind::Int
                                 : std::is_floating_point_v<Plain>    ? ArgKind::Float
                                 : std::is_same_v<Plain, std::string> ? ArgKind::String
                                                                      : ArgKind::None;
        static_assert(kind != ArgKind::None, "operations take no argument, or a bool, int, "
                                             "float or string");
        add(name, kind, [fn](void* p, const Arg& a) {
            if constexpr (kind == ArgKind::Bool)
                (static_cast<T*>(p)->*fn)(std::get<bool>(a));
            else if constexpr (kind == ArgKind::Int)
                (static_cast<T*>(p)->*fn)(static_cast<Plain>(std::get<int>(a)));
            else if constexpr (kind == ArgKind::Float)
                (static_cast<T*>(p)->*fn)(static_cast<Plain>(std::get<float>(a)));
            else
                (static_cast<T*>(p)->*fn)(std::get<std::string>(a));
        });
        return *this;
    }

private:
    void add(const std::string& name, ArgKind kind, std::function<void(void*, const Arg&)> f) {
        info_.methods[name] = MethodInfo{name, kind, std::move(f)};
    }
    TypeInfo& info_;
};

class ComponentRegistry {
public:
    // Registers a component type; T::describe(TypeBuilder<T>&) lists its fields and
    // operations when T has one.
    template <class T> TypeInfo& addComponent(const std::string& name) {
        TypeInfo& info = add<T>(name);
        info.isComponent = true;
        const std::string* stored = &info.name;
        info.createComponent = [stored] {
            auto c = std::make_unique<T>();
            c->setHooks(hooksOf<T>());
            c->setTypeName(stored);
            return std::unique_ptr<Component>(std::move(c));
        };
        return info;
    }
    // Registers a plain data type (a struct in a data file or a list entry).
    template <class T> TypeInfo& addData(const std::string& name) { return add<T>(name); }

    const TypeInfo* find(std::string_view name) const;
    const TypeInfo* find(std::type_index type) const;
    template <class T> const TypeInfo* find() const { return find(std::type_index(typeid(T))); }
    const std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& types() const {
        return types_;
    }

    // The registered name of a component's type, or "Component".
    const std::string& nameOf(const Component& c) const;

private:
    template <class T> TypeInfo& add(const std::string& name) {
        auto info = std::make_unique<TypeInfo>();
        info->name = name;
        info->type = typeid(T);
        TypeInfo& ref = *info;
        if constexpr (requires(TypeBuilder<T> & b) { T::describe(b); }) {
            TypeBuilder<T> builder(ref);
            T::describe(builder);
        }
        byType_[ref.type] = &ref;
        types_[name] = std::move(info);
        return ref;
    }

    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types_;
    std::map<std::type_index, TypeInfo*> byType_;
};

} // namespace kerbside

namespace kerbside {

template <class T> const TypeInfo& describedType() {
    static const TypeInfo info = [] {
        TypeInfo i;
        i.name = typeid(T).name();
        i.type = typeid(T);
        TypeBuilder<T> b(i);
        T::describe(b);
        return i;
    }();
    return info;
}

template <Described T>
void FieldCodec<T>::read(T& out, const nlohmann::json& j, LoadContext& ctx, const std::string& p) {
    expectObject(j, ctx, p);
    describedType<T>().readFields(&out, j, ctx, p);
}

} // namespace kerbside
