#pragma once
// The time-of-day buttons of the driving scenes' options panel, and the sky's start: the
// stored time comes back, and lightning follows the weather. `marks` (day, sunset, night)
// show which of the three the sky is nearest.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "presentation/weather_log.h"

#include <vector>

namespace kerbside {

class SkySystem;

class TimeOfDayController : public Component {
public:
    std::vector<Ref<Object>> marks;

    void dayButton() { setAndSave(0.5f); }
    void sunsetButton() { setAndSave(0.19f); }
    void nightButton() { setAndSave(0.88f); }
    // Stores the sky's current time under "savetime".
    void SaveTimeDay();

    void onStart() override;
    static void describe(TypeBuilder<TimeOfDayController>& t);

private:
    SkySystem* sky();
    void setAndSave(float time);
    void showMark();
    MissingOnce missing_;
};

} // namespace kerbside
