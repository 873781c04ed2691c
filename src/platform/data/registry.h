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
#include "platform/data/field_type_name.h"
#include "platform/data/field_value.h"
#include "platform/scene/component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <typeindex>
#include <utility>
#include <vector>

namespace kerbside {

struct FieldInfo {
    std::string typeName; // as listings show it: "int", "reference to Button", ...
    std::function<void(void* instance, const nlohmann::json&, LoadContext&, const std::string&)>
        read;
    // The field's value for the scene dump; none for kinds it does not show.
    std::function<std::optional<FieldValue>(const void* instance)> show;
};

struct MethodInfo {
    std::string name;
    // The one argument's kind (None for none). An operation of several arguments has kind
    // None and lists them in `params`; only scripts call those, through callWith.
    ArgKind kind = ArgKind::None;
    std::function<void(void* instance, const Arg&)> call;
    std::vector<ArgKind> params; // every argument, in order
    // Arguments already converted to `params`' kinds.
    std::function<void(void* instance, const std::vector<Arg>&)> callWith;
    bool setter = false; // sets a property of the same name
};

// A value of a component the scene dump shows beside its type ("point": 12).
struct ReadoutInfo {
    std::function<Arg(const void* instance)> read; // an int, float, bool or text
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::string folder; // where its class lives, under src/: "core", "platform/ui"
    bool isComponent = false;
    std::function<std::unique_ptr<Component>()> createComponent;
    std::map<std::string, FieldInfo, std::less<>> fields;
    std::map<std::string, MethodInfo, std::less<>> methods;
    std::map<std::string, ReadoutInfo, std::less<>> readouts;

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
        info_.fields[name].typeName = fieldTypeName<V>();
        info_.fields[name].read = [member](void* p, const nlohmann::json& j, LoadContext& ctx,
                                           const std::string& ptr) {
            FieldCodec<V>::read(static_cast<T*>(p)->*member, j, ctx, ptr);
        };
        info_.fields[name].show = [member](const void* p) {
            return FieldShow<V>::show(static_cast<const T*>(p)->*member);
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

    // An operation of two or more arguments (scripts call it: `call * T.Op a b`).
    template <class C, class R, class A, class B, class... Rest>
    TypeBuilder& method(const std::string& name, R (C::*fn)(A, B, Rest...)) {
        MethodInfo m;
        m.name = name;
        m.params = {kindOf<A>(), kindOf<B>(), kindOf<Rest>()...};
        m.callWith = [fn](void* p, const std::vector<Arg>& args) {
            using Params = std::tuple<A, B, Rest...>;
            [&]<std::size_t... I>(std::index_sequence<I...>) {
                (static_cast<T*>(p)->*fn)(unpack<std::tuple_element_t<I, Params>>(args[I])...);
            }
            (std::index_sequence_for<A, B, Rest...>{});
        };
        info_.methods[name] = std::move(m);
        return *this;
    }

    // A property's setter, registered as the operation `name` taking the new value, so a
    // script sets the property through the same code as the game does.
    template <class C, class R, class A>
    TypeBuilder& setter(const std::string& name, R (C::*fn)(A)) {
        method(name, fn);
        info_.methods[name].setter = true;
        return *this;
    }

    // A value the scene dump shows for each component of this type.
    template <class F> TypeBuilder& readout(const std::string& name, F read) {
        info_.readouts[name].read = [read](const void* p) -> Arg {
            return Arg(read(*static_cast<const T*>(p)));
        };
        return *this;
    }

private:
    template <class A> static constexpr ArgKind kindOf() {
        using Plain = std::remove_cvref_t<A>;
        constexpr ArgKind kind = std::is_same_v<Plain, bool>          ? ArgKind::Bool
                                 : std::is_integral_v<Plain>          ? ArgKind::Int
                                 : std::is_floating_point_v<Plain>    ? ArgKind::Float
                                 : std::is_same_v<Plain, std::string> ? ArgKind::String
                                                                      : ArgKind::None;
        static_assert(kind != ArgKind::None, "operations take bool, int, float or string "
                                             "arguments");
        return kind;
    }
    template <class A> static std::remove_cvref_t<A> unpack(const Arg& a) {
        using Plain = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<Plain, bool>)
            return std::get<bool>(a);
        else if constexpr (std::is_integral_v<Plain>)
            return static_cast<Plain>(std::get<int>(a));
        else if constexpr (std::is_floating_point_v<Plain>)
            return static_cast<Plain>(std::get<float>(a));
        else
            return std::get<std::string>(a);
    }
    void add(const std::string& name, ArgKind kind, std::function<void(void*, const Arg&)> f) {
        MethodInfo m;
        m.name = name;
        m.kind = kind;
        if (kind != ArgKind::None) m.params = {kind};
        m.callWith = [f](void* p, const std::vector<Arg>& args) {
            f(p, args.empty() ? Arg{} : args.front());
        };
        m.call = std::move(f);
        info_.methods[name] = std::move(m);
    }
    TypeInfo& info_;
};

class ComponentRegistry {
public:
    // The source folder of the types registered from here on, so a listing can say where
    // each one lives; every register...Components function sets its own.
    void setFolder(std::string folder) { folder_ = std::move(folder); }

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
        info->folder = folder_;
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
    std::string folder_;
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
