#pragma once
// Calls operations when its object is shown or hidden: data-only wiring such as "show the
// banner while this panel is up".
//
//   {"type": "ActivationEvents",
//    "onShown":  [{"target": "@/Ads", "call": "banner.BannerAc"}],
//    "onHidden": [{"target": "@/Ads", "call": "banner.BannerKapat"}]}
//
// Nothing is called while the scene ends.

#include "platform/data/event.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {

class ActivationEvents : public Component {
public:
    Event<> onShown;
    Event<> onHidden;

    void onEnable() override;
    void onDisable() override;

    static void describe(TypeBuilder<ActivationEvents>& t);
};

} // namespace kerbside
