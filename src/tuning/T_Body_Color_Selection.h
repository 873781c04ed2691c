#pragma once
// The body colour panel: prices, locks, every body applier of the shown car previewing,
// fitting or offering the tapped colour, and the paint's reflection slider (free, stored at
// once).

#include "platform/data/registry.h"

#include <vector>

namespace kerbside {

class BodyColorLoader;
class Object;
class Slider;
class T_Shop;

class T_Body_Color_Selection : public Component {
public:
    T_Shop* tShop = nullptr;
    std::vector<BodyColorLoader*> colorLoaders; // found at start and on select
    Object* reflectionsliderPanel = nullptr;
    Slider* reflectionSlider = nullptr;

    void SelectColor(int id);
    void Colorbackbutton();
    void UpdateLocks();
    void reflectionSliderButton(float value);

    void onStart() override;
    // Reopened after the garage showed another car: the locks follow that car.
    void onEnable() override;

    static void describe(TypeBuilder<T_Body_Color_Selection>& t);
};

} // namespace kerbside
