#pragma once
// The tuning shop's plate text input: writes the default plate of every car that has none,
// then saves every edit as the selected car's plate and shows it on the car.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>

namespace kerbside {

class InputField;
class PlateLaoder;

class T_Plate_Text_Change : public Component {
public:
    static constexpr const char* defaultPlate = "34 TR 053";

    Ref<InputField> inputField;
    Ref<PlateLaoder> plateloader; // the shown car's plate applier, found when needed
    std::string platename;        // the last text

    // One edit of the input field's text.
    void OnPlateTextChanged(std::string value);

    void onStart() override;
    void onDestroy() override;

    static void describe(TypeBuilder<T_Plate_Text_Change>& t);

private:
    int listener_ = -1;
};

} // namespace kerbside
