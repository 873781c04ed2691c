#pragma once
// The wrap panel: prices, locks, and every applier of the shown car previewing, fitting or offering
// the tapped item.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <vector>

namespace kerbside {

class PatternTextureLoader;
class T_Shop;

class T_PatternTexture_Selection : public Component {
public:
    Ref<T_Shop> tShop;
    std::vector<Ref<PatternTextureLoader>>
        patternLoaders; // every active applier, found at start and on select

    void SelectColor(int id);
    void Colorbackbutton();
    void UpdateLocks();

    void onStart() override;
    // Reopened after the garage showed another car: the locks follow that car.
    void onEnable() override;

    static void describe(TypeBuilder<T_PatternTexture_Selection>& t);
};

} // namespace kerbside
