/*
 * Reads an event's bindings from a scene file and calls them when the event fires. Reading checks
 * the type, the operation and any fixed argument up front, so mistakes show at load with their
 * place in the file. Calling looks the component up by type name each time, because the object or
 * the component may have gone since, and converts the value to the operation's kind just before
 * the call.
 */
#include "platform/data/event.h"

#include <nlohmann/json.hpp>

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"

namespace kerbside {

void invokeBinding(const EventBinding& b, const Arg& dynamicValue) {
    // A binding with no target in the file does nothing, as authored.
    if (!b.target.assigned() || !b.method) return;
    Object* object = b.target.get();
    Component* target = object ? object->component(b.typeName) : nullptr;
    if (!target) {
        // Once: a button pressed again and again would otherwise fill the log.
        if (!b.reportedGone)
            logging::error(b.where + ": " + b.typeName + "." + b.method->name + " not called: \"" +
                           b.targetPath + "\" " +
                           (object ? "has no " + b.typeName + " any more" : "is gone"));
        b.reportedGone = true;
        return;
    }
    // Finding the target again rearms the message, so a later loss is logged once more.
    b.reportedGone = false;
    Arg value;
    // The file's own argument takes precedence over the event's value. It was converted when read,
    // so a refusal here normally comes from the event's value, such as the text "abc" for an int
    // operation.
    if (!convertArg(b.hasArg ? b.arg : dynamicValue, b.method->kind, value)) {
        logging::error(b.where + ": " + b.typeName + "." + b.method->name + " cannot take " +
                       describeArg(b.hasArg ? b.arg : dynamicValue));
        return;
    }
    b.method->call(target, value);
}

void readBindings(std::vector<EventBinding>& out, const nlohmann::json& j, LoadContext& ctx,
                  const std::string& p) {
    // The steps below rely on ctx.fail not returning: `type`, for one, is used straight after the
    // check that it was found.
    if (!j.is_array()) ctx.fail(p, "expected a list of {\"target\", \"call\", \"arg\"} bindings");
    out.clear();
    for (std::size_t i = 0; i < j.size(); ++i) {
        const auto& e = j[i];
        std::string ep = pointerAt(p, i);
        if (!e.is_object() || !e.contains("call") || !e["call"].is_string())
            ctx.fail(ep, "a binding needs \"call\": \"Type.Operation\"");
        // Unknown members are refused so that a misspelt "arg" is reported instead of silently
        // leaving the binding to take the event's value.
        for (auto& [key, value] : e.items())
            if (key != "target" && key != "call" && key != "arg")
                ctx.fail(pointerAt(ep, key), "unknown member \"" + key + "\"");
        EventBinding b;
        if (!e.contains("target")) ctx.fail(ep, "a binding needs a \"target\" object");
        b.target = ctx.resolveObject(e["target"], pointerAt(ep, "target"));
        // A target that resolves to nothing is let through with an empty path, and the component
        // check further down is skipped for it.
        if (b.target) b.targetPath = b.target->path();
        std::string call = e["call"].get<std::string>();
        // The first dot splits the call: "MainMenu.SelectScene" gives the type "MainMenu" and the
        // operation "SelectScene". Any further dot stays in the operation's name.
        auto dot = call.find('.');
        if (dot == std::string::npos)
            ctx.fail(pointerAt(ep, "call"), "expected \"Type.Operation\"");
        b.typeName = call.substr(0, dot);
        std::string method = call.substr(dot + 1);
        const TypeInfo* type = ctx.registry ? ctx.registry->find(b.typeName) : nullptr;
        if (!type) ctx.fail(pointerAt(ep, "call"), "unknown component type \"" + b.typeName + "\"");
        b.method = type->method(method);
        if (!b.method)
            ctx.fail(pointerAt(ep, "call"), b.typeName + " has no operation \"" + method + "\"");
        if (b.method->params.size() > 1)
            ctx.fail(pointerAt(ep, "call"),
                     call + " takes several arguments; a control passes one at most");
        if (b.target && !b.target->component(b.typeName))
            ctx.fail(pointerAt(ep, "target"),
                     "\"" + b.target->path() + "\" has no " + b.typeName + " component");
        if (e.contains("arg")) {
            const auto& a = e["arg"];
            b.hasArg = true;
            if (a.is_boolean())
                b.arg = a.get<bool>();
            else if (a.is_number_integer())
                b.arg = a.get<int>();
            else if (a.is_number())
                b.arg = a.get<float>();
            else if (a.is_string())
                b.arg = a.get<std::string>();
            else
                ctx.fail(pointerAt(ep, "arg"), "an argument is a number, text or true/false");
            // Converting now stores the argument in the operation's kind, so "3" for an int
            // operation is kept as the int 3, and an unsuitable one stops the load instead of
            // failing at a click.
            Arg converted;
            if (!convertArg(b.arg, b.method->kind, converted))
                ctx.fail(pointerAt(ep, "arg"), call + " cannot take " + describeArg(b.arg));
            b.arg = converted;
        }
        b.where = ctx.file + ": " + ep;
        out.push_back(std::move(b));
    }
}

} // namespace kerbside
