#pragma once
// One log line for a weather or sky action skipped because its object is missing, said once
// per component and thing, so a scene without rain does not fill the log every frame.

#include <set>
#include <string>

namespace kerbside {

class Component;

class MissingOnce {
public:
    // Logs "<Type> on "<path>": no <what>; <skipped>" the first time `what` is asked for.
    void report(const Component& owner, const std::string& what, const std::string& skipped);

private:
    std::set<std::string> said_;
};

} // namespace kerbside
