#pragma once
// On every car template: in a driving scene, turns the selected car's stored upgrade levels
// into the player vehicle's maximum speed, engine torque and brake torque. The garage shows
// cars without them.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace kerbside {

class UpgradeLoader : public Component {
public:
    // Indexed by level 0..4, in the vehicle package's units.
    std::vector<float> enginePower;
    std::vector<float> maxSpeed;
    std::vector<float> brakeUpgrade;

    // Runs in the second start-up phase: the spawner has registered the car by then.
    void onStart() override;

    static void describe(TypeBuilder<UpgradeLoader>& t);

private:
    // The table's value for the stored level under `key`, the level kept inside the table;
    // false (logged) for an empty table.
    bool valueFor(const std::vector<float>& table, const char* field, const std::string& key,
                  float& out) const;
};

} // namespace kerbside
