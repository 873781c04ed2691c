#pragma once
// An interface event (a button's click, a slider's change): operations bound in the scene
// file by name, plus listeners added from code.
//
//   "onClick": [{"target": "@Canvas/Garage", "call": "MainMenu.SelectScene", "arg": 3}]
//
// A binding without "arg" receives the event's own value (the slider position, the text).

#include "platform/data/arg.h"
#include "platform/data/field_codec.h"
#include "platform/data/field_type_name.h"
#include "platform/scene/ref.h"

#include <functional>
#include <string>
#include <vector>

namespace kerbside {

class Object;
struct MethodInfo;

struct EventBinding {
    Ref<Object> target;
    std::string typeName;
    const MethodInfo* method = nullptr;
    bool hasArg = false;
    Arg arg;
    std::string where;      // file and pointer, for messages
    std::string targetPath; // for the message once the target is gone
    mutable bool reportedGone = false;
};

// Calls one binding. A target that is gone, or has lost the component, is skipped and
// logged once per binding.
void invokeBinding(const EventBinding& b, const Arg& dynamicValue);
void readBindings(std::vector<EventBinding>& out, const nlohmann::json& j, LoadContext& ctx,
                  const std::string& p);

template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;

    int addListener(Listener l) {
        listeners_.push_back({nextId_, std::move(l)});
        return nextId_++;
    }
    void removeListener(int id) {
        std::erase_if(listeners_, [id](auto& e) { return e.id == id; });
    }
    // Removes the listeners added from code; the bindings of the scene file stay.
    void removeAllListeners() { listeners_.clear(); }

    void invoke(Args... args) const {
        Arg value = toArg(args...);
        // Bindings change only when a file is read, never from a bound call, so they are
        // walked in place and remember what they logged.
        for (std::size_t i = 0; i < bindings_.size(); ++i)
            invokeBinding(bindings_[i], value);
        auto listeners = listeners_;
        for (auto& l : listeners)
            l.fn(args...);
    }

    std::vector<EventBinding>& bindings() { return bindings_; }
    std::size_t listenerCount() const { return listeners_.size() + bindings_.size(); }

private:
    static Arg toArg() { return std::monostate{}; }
    template <class A> static Arg toArg(const A& a) {
        if constexpr (std::is_same_v<A, bool>)
            return a;
        else if constexpr (std::is_integral_v<A>)
            return static_cast<int>(a);
        else if constexpr (std::is_floating_point_v<A>)
            return static_cast<float>(a);
        else
            return std::string(a);
    }
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<EventBinding> bindings_;
    std::vector<Entry> listeners_;
    int nextId_ = 1;
};

template <class... Args> struct FieldCodec<Event<Args...>> {
    static void read(Event<Args...>& out, const nlohmann::json& j, LoadContext& ctx,
                     const std::string& p) {
        readBindings(out.bindings(), j, ctx, p);
    }
};

// An event's bindings receive its value, when it has one.
template <class... Args> struct FieldTypeName<Event<Args...>> {
    static std::string get() {
        std::string args;
        ((args += (args.empty() ? "" : ", ") + fieldTypeName<std::remove_cvref_t<Args>>()), ...);
        return "event(" + args + ")";
    }
};

} // namespace kerbside
