/*
 * Asks before a purchase and passes a yes on to the garage. Ask builds the text from the index
 * held by the scene's MainMenu and opens the window; Confirm closes it and calls BuyCar, which
 * does its own checks on ownership and money. No car is remembered between the two calls, so
 * Confirm buys whichever car the garage has at that moment.
 */
#include "core/CarPurchaseQuestion.h"

#include "core/MainMenu.h"
#include "core/SpawnCars.h"
#include "core/money_text.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"
#include "settings/GameLanguage.h"

namespace kerbside {

namespace {

// The English form; the word table gives the other languages, with the car's name and then
// its price in place of the two markers.
constexpr const char* questionText = "Buy %s for %s?";

// Fills the markers from left to right. "Buy %s for %s?" with "Ridge Pickup" and "32,000 $"
// becomes "Buy Ridge Pickup for %s?" after the first pass and "Buy Ridge Pickup for 32,000 $?"
// after the second. A pattern with fewer markers leaves the remaining parts out.
std::string fillIn(std::string pattern, const std::string& first, const std::string& second) {
    for (const std::string* part : {&first, &second}) {
        std::size_t at = pattern.find("%s");
        if (at == std::string::npos) break;
        pattern.replace(at, 2, *part);
    }
    return pattern;
}

} // namespace

void CarPurchaseQuestion::describe(TypeBuilder<CarPurchaseQuestion>& t) {
    t.field("window", &CarPurchaseQuestion::window);
    t.field("question", &CarPurchaseQuestion::question);
    t.method("Ask", &CarPurchaseQuestion::Ask);
    t.method("Confirm", &CarPurchaseQuestion::Confirm);
    t.method("Cancel", &CarPurchaseQuestion::Cancel);
}

std::string CarPurchaseQuestion::questionFor(int carIndex) const {
    const SpawnCars* catalogue = SpawnCars::Instance(world().assets());
    // An index outside the catalogue gives an empty question. The check has to come before the
    // cast below, which would turn -1 into a huge unsigned index.
    if (!catalogue || carIndex < 0 || carIndex >= catalogue->count()) return {};
    const Cars& car = catalogue->cars[static_cast<std::size_t>(carIndex)];
    const GameLanguage* language = GameLanguage::gl.get();
    const std::string pattern = language ? language->Say(questionText) : questionText;
    // The car's name is data and stays as written.
    return fillIn(pattern, car.vehicleName, moneyText(car.price));
}

void CarPurchaseQuestion::Ask() {
    MainMenu* garage = MainMenu::Instance(scene());
    if (!garage) {
        logging::warning("CarPurchaseQuestion on \"" + object().path() +
                         "\": no MainMenu in the scene; nothing to buy");
        return;
    }
    if (question) question->text = questionFor(garage->carIndex);
    if (window) window->setActive(true);
}

void CarPurchaseQuestion::Confirm() {
    if (window) window->setActive(false);
    if (MainMenu* garage = MainMenu::Instance(scene())) garage->BuyCar();
}

void CarPurchaseQuestion::Cancel() {
    if (window) window->setActive(false);
}

} // namespace kerbside
