#pragma once
// The licence plate applier: the car's stored plate text on every plate label of the car.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>
#include <vector>

namespace kerbside {

class Text;

class PlateLaoder : public Component {
public:
    int carID = 0;
    std::vector<Ref<Text>> plateText;

    void UpdatePlateText(std::string value);

    void onStart() override;

    static void describe(TypeBuilder<PlateLaoder>& t);
};

} // namespace kerbside
