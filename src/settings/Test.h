#pragma once
// A diagnostic: every frame it logs how the current language says "Some word." (a text the
// word table does not hold). No shipped scene carries it.

#include "platform/scene/component.h"

namespace kerbside {

class Test : public Component {
public:
    void onFrame() override;
};

} // namespace kerbside
