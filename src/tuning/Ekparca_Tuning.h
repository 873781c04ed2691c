#pragma once
// The body-kit applier: seven groups of kit parts (kit 0 is EkParca1), the fitted one shown.

#include "platform/data/registry.h"
#include "tuning/part_switching.h"

#include <vector>

namespace kerbside {

class Object;

class Ekparca_Tuning : public Component {
public:
    static constexpr int groupCount = 7;

    int carID = 0;
    std::vector<Object*> EkParca1;
    std::vector<Object*> EkParca2;
    std::vector<Object*> EkParca3;
    std::vector<Object*> EkParca4;
    std::vector<Object*> EkParca5;
    std::vector<Object*> EkParca6;
    std::vector<Object*> EkParca7;

    // Shows or hides group id; any other id does nothing.
    void SetEkParca(int id, bool state);
    // Hides every group, then shows the fitted one (the authored look when it fits none).
    void backbuttonEkParca();
    std::vector<Object*>* group(int id);

    void onCreate() override;
    void onStart() override;

    static void describe(TypeBuilder<Ekparca_Tuning>& t);

private:
    tuning::AuthoredLook authored_;
};

} // namespace kerbside
