#pragma once
// Switches a driving scene between parking mode ("ispark" = 0) and open-world mode
// ("ispark" = 1) by showing and hiding its interface objects. Other values change nothing.

#include "platform/data/registry.h"

namespace kerbside {

class is_Parklevel : public Component {
public:
    Object* Levels = nullptr;
    Object* parkPanel = nullptr;
    Object* controllerPanel = nullptr;
    Object* dashboardPanel = nullptr;
    Object* optionsPanel = nullptr;
    Object* carenterexit = nullptr;
    Object* dooropenButton = nullptr;
    Object* airButton = nullptr;

    void onCreate() override;

    static void describe(TypeBuilder<is_Parklevel>& t);
};

} // namespace kerbside
