#pragma once
// The four result-panel operations both level families share; `idKey` is the family's
// "level being played" key ("CarLevelID" or "Level_ID").

#include <string>
#include <string_view>

namespace kerbside {

class Component;

// The next level of the family when there is one, else the garage.
void continueToNextLevel(const Component& panel, std::string_view idKey,
                         const std::string& garageName);
// Records the next level and goes back to the garage.
void exitAfterWin(const Component& panel, std::string_view idKey, const std::string& garageName);
// The same scene again, by its own name.
void reloadActiveScene(const Component& panel);

} // namespace kerbside
