#pragma once
// The garage's BUY asks before it spends: "Buy Ridge Pickup for 32,000 $?" with Buy and
// Cancel. Buy hands over to the garage's own purchase, refusal included; Cancel spends
// nothing.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>

namespace kerbside {

class Object;
class Text;

class CarPurchaseQuestion : public Component {
public:
    Ref<Object> window;
    Ref<Text> question;

    // Shows the question for the car on show.
    void Ask();
    // Hides the question and buys the car on show.
    void Confirm();
    void Cancel();

    // The question in the current language, from the catalogue's name and price.
    std::string questionFor(int carIndex) const;

    static void describe(TypeBuilder<CarPurchaseQuestion>& t);
};

} // namespace kerbside
