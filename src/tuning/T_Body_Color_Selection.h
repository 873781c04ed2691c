#pragma once
// The body colour panel: prices, locks, every body applier of the shown car previewing,
// fitting or offering the tapped colour, and the paint's reflection slider (free, stored at
// once).

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <vector>

namespace kerbside {

class BodyColorLoader;
class Object;
class Slider;
class T_Shop;

class T_Body_Color_Selection : public Component {
public:
    Ref<T_Shop> tShop;
    std::vector<Ref<BodyColorLoader>> colorLoaders; // found at start and on select
    Ref<Object> reflectionsliderPanel;
    Ref<Slider> reflectionSlider;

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
