#pragma once
// The neon applier: one object per neon set (tubes and their lights), only the fitted one
// visible.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "tuning/part_switching.h"

#include <vector>

namespace kerbside {

class Object;

class Neons_Tuning : public Component {
public:
    int carID = 0;
    std::vector<Ref<Object>> Neons;

    // Hides every entry, then shows or hides entry id: at most one is left visible.
    void SetNeon(int id, bool state);
    // Leaves only the fitted entry visible (the authored look when it fits none).
    void backbuttonNeons();

    void onCreate() override;
    void onStart() override;

    static void describe(TypeBuilder<Neons_Tuning>& t);

private:
    tuning::AuthoredLook authored_;
};

} // namespace kerbside
