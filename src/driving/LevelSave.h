#pragma once
// The parking result panels: switches on the level being played when the scene starts, and
// the buttons that continue to the next level, leave after a win, retry or exit.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

namespace kerbside {

class Object;

class LevelSave : public Component {
public:
    std::string garageName = "MainMenu";
    std::vector<Ref<Object>> Levels; // in level order

    void Continue();
    void ExitWin();
    void Retry();
    void Exit();

    void onStart() override;

    static void describe(TypeBuilder<LevelSave>& t);
};

} // namespace kerbside
