/*
 * Makes a type's runtime name readable for listings, keeping the raw name when demangling fails.
 */
#include "platform/data/field_type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace kerbside {

std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, so std::free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Each erase searches again from the same spot, so "kerbside::Ref<kerbside::Car>" becomes
    // "Ref<Car>".
    for (const std::string prefix : {"kerbside::", "(anonymous namespace)::"})
        for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at))
            name.erase(at, prefix.size());
    return name;
}

} // namespace kerbside
