#pragma once
// The rim applier: ten groups of wheel objects, one per rim model, with the fitted one shown.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "tuning/part_switching.h"

#include <vector>

namespace kerbside {

class Object;

class T_Rings : public Component {
public:
    static constexpr int groupCount = 10;

    int carID = 0;
    std::vector<Ref<Object>> Wheel_0;
    std::vector<Ref<Object>> Wheel_1;
    std::vector<Ref<Object>> Wheel_2;
    std::vector<Ref<Object>> Wheel_3;
    std::vector<Ref<Object>> Wheel_4;
    std::vector<Ref<Object>> Wheel_5;
    std::vector<Ref<Object>> Wheel_6;
    std::vector<Ref<Object>> Wheel_7;
    std::vector<Ref<Object>> Wheel_8;
    std::vector<Ref<Object>> Wheel_9;

    // Shows or hides group id; any other id does nothing.
    void SetWheel(int id, bool state);
    // Hides every group, then shows the fitted one (the authored look when it fits none).
    void backsaveButton();
    std::vector<Ref<Object>>* group(int id);

    void onCreate() override;
    void onStart() override;

    static void describe(TypeBuilder<T_Rings>& t);

private:
    tuning::AuthoredLook authored_;
};

} // namespace kerbside
