#pragma once
// The subwoofer applier: four groups of boot parts (option 0 is Subwoofer1), the fitted one
// shown.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "tuning/part_switching.h"

#include <vector>

namespace kerbside {

class Object;

class Subwoofer_Tuning : public Component {
public:
    static constexpr int groupCount = 4;

    int carID = 0;
    std::vector<Ref<Object>> Subwoofer1;
    std::vector<Ref<Object>> Subwoofer2;
    std::vector<Ref<Object>> Subwoofer3;
    std::vector<Ref<Object>> Subwoofer4;

    // Shows or hides group id; any other id does nothing.
    void SetSubwoofer(int id, bool state);
    // Hides every group, then shows the fitted one (the authored look when it fits none).
    void backbuttonSubwoofer();
    std::vector<Ref<Object>>* group(int id);

    void onCreate() override;
    void onStart() override;

    static void describe(TypeBuilder<Subwoofer_Tuning>& t);

private:
    tuning::AuthoredLook authored_;
};

} // namespace kerbside
