#pragma once
// The body-kit applier: seven groups of kit parts (kit 0 is EkParca1), the fitted one shown.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "tuning/part_switching.h"

#include <vector>

namespace kerbside {

class Object;

class Ekparca_Tuning : public Component {
public:
    static constexpr int groupCount = 7;

    int carID = 0;
    std::vector<Ref<Object>> EkParca1;
    std::vector<Ref<Object>> EkParca2;
    std::vector<Ref<Object>> EkParca3;
    std::vector<Ref<Object>> EkParca4;
    std::vector<Ref<Object>> EkParca5;
    std::vector<Ref<Object>> EkParca6;
    std::vector<Ref<Object>> EkParca7;

    // Shows or hides group id; any other id does nothing.
    void SetEkParca(int id, bool state);
    // Hides every group, then shows the fitted one (the authored look when it fits none).
    void backbuttonEkParca();
    std::vector<Ref<Object>>* group(int id);

    void onCreate() override;
    void onStart() override;

    static void describe(TypeBuilder<Ekparca_Tuning>& t);

private:
    tuning::AuthoredLook authored_;
};

} // namespace kerbside
