/*
 * Drives the garage: shows one car at a time, sells it and sends the player off to a scene.
 * onCreate reads the stored choices and calls CreateCars; after that, stepping to another car or
 * buying one goes through SpawnCar, which reads ownership from the store and sets the buttons to
 * match. Selection, ownership, map and nickname are all kept in the store, which is also how the
 * car choice reaches the next scene. Scene loads run in the background, and onFrame polls their
 * handle.
 */
#include "core/MainMenu.h"

#include "core/SpawnCars.h"
#include "core/T_Money.h"
#include "core/car_build_notice.h"
#include "core/save_keys.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/device/device.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/render/particle_system.h"
#include "platform/store/store.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/vehicle/stance_store.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/world/world.h"

#include "core/money_text.h"

#include <algorithm>

namespace kerbside {

// The registered names are separate strings, so a member can be renamed in C++ while its string
// stays the same. Run-time state such as createdCars, carTried_ and async is not registered;
// CreateCars and the scene loads set it.
void MainMenu::describe(TypeBuilder<MainMenu>& t) {
    t.field("carSpawnLocation", &MainMenu::carSpawnLocation);
    t.field("pos", &MainMenu::pos);
    t.field("rot", &MainMenu::rot);
    t.field("carIndex", &MainMenu::carIndex);
    t.field("modeIndex", &MainMenu::modeIndex);
    t.field("loadingScreen", &MainMenu::loadingScreen);
    t.field("loadingBar", &MainMenu::loadingBar);
    t.field("buyCarButton", &MainMenu::buyCarButton);
    t.field("particlebuyEffect", &MainMenu::particlebuyEffect);
    t.field("carPrice", &MainMenu::carPrice);
    t.field("selectCarButton", &MainMenu::selectCarButton);
    t.field("SelectCarpanel", &MainMenu::SelectCarpanel);
    t.field("modCarPanel", &MainMenu::modCarPanel);
    t.field("driveButton", &MainMenu::driveButton);
    t.field("vehicleNameText", &MainMenu::vehicleNameText);
    t.field("nicknamePanel", &MainMenu::nicknamePanel);
    t.field("nicknameInput", &MainMenu::nicknameInput);
    t.field("playerNickname", &MainMenu::playerNickname);
    t.field("usernametext", &MainMenu::usernametext);
    t.field("garagenameinput", &MainMenu::garagenameinput);
    t.field("mainMenuSoundtrack", &MainMenu::mainMenuSoundtrack);
    t.field("weatherDropdown", &MainMenu::weatherDropdown);
    t.field("savedWeatherIndex", &MainMenu::savedWeatherIndex);
    t.field("mobilcontrollerindex", &MainMenu::mobilcontrollerindex);
    t.method("CreateCars", &MainMenu::CreateCars);
    t.method("SpawnCar", &MainMenu::SpawnCar);
    t.method("PositiveCarIndex", &MainMenu::PositiveCarIndex);
    t.method("NegativeCarIndex", &MainMenu::NegativeCarIndex);
    t.method("BuyCar", &MainMenu::BuyCar);
    t.method("SelectCar", &MainMenu::SelectCar);
    t.method("WriteShownCarId", &MainMenu::WriteShownCarId);
    t.method("SelectScene", &MainMenu::SelectScene);
    t.method("SelectOpenWorldMap", &MainMenu::SelectOpenWorldMap);
    t.method("Selectweather", &MainMenu::Selectweather);
    t.method("SetQuality", &MainMenu::SetQuality);
    t.method("SetMobileController", &MainMenu::SetMobileController);
    t.method("OnInputFieldValueChanged", &MainMenu::OnInputFieldValueChanged);
    t.method("userStartButton", &MainMenu::userStartButton);
    t.method("PlayBuyEffect", &MainMenu::PlayBuyEffect);
    t.method("QuitGame", &MainMenu::QuitGame);
}

MainMenu* MainMenu::Instance(Scene& scene) {
    // Only trust the cache while it is still a live garage of this scene.
    auto all = scene.findAll<MainMenu>(true);
    // Only pointer values are compared, so a cached garage that has since been destroyed is never
    // dereferenced. When the cache does not match, the first garage found takes its place.
    if (_instance && std::find(all.begin(), all.end(), _instance) != all.end()) return _instance;
    _instance = all.empty() ? nullptr : all.front();
    return _instance;
}

// Accepts null, so a panel or button that is not assigned is simply skipped.
void MainMenu::setShown(Object* o, bool shown) {
    if (o) o->setActive(shown);
}

const Cars* MainMenu::entry(int index) const {
    return catalogue_ ? catalogue_->at(index) : nullptr;
}

// --- start-up ---------------------------------------------------------------------------

void MainMenu::onCreate() {
    world().time().timeScale = 1.0f;
    tMoney = object().get<T_Money>();
    if (!tMoney) logging::error(object().path() + ": MainMenu needs a T_Money on its object");
    // The catalogue and the index must be in place before CreateCars, because it ends in SpawnCar,
    // which uses both.
    catalogue_ = SpawnCars::Instance(world().assets());
    carIndex = store().getInt(keys::selectedPlayerCarIndex, 0);
    CreateCars();

    if (garagenameinput)
        garagenameinput->onValueChanged.addListener(
            [this](std::string text) { OnInputFieldValueChanged(std::move(text)); });

    savedWeatherIndex = store().getInt(keys::weatherIndex, 0);
    if (weatherDropdown) {
        // Set before listening, so showing the stored choice does not store it again.
        weatherDropdown->setValueWithoutNotify(savedWeatherIndex);
        weatherDropdown->onValueChanged.addListener([this](int v) { Selectweather(v); });
    }

    if (store().getInt(keys::startGame) != 0) {
        setShown(nicknamePanel, false);
        setShown(SelectCarpanel, true);
        world().time().timeScale = 1.0f;
        // The stored name can be empty, since OnInputFieldValueChanged stores an emptied field as
        // it is. The default then takes its place and is written back.
        std::string stored = store().getString(keys::playerNickname);
        playerNickname = stored.empty() ? std::string(defaultNickname) : stored;
        store().setString(keys::playerNickname, playerNickname);
        showNickname();
    } else {
        // The very first start: the garage stands still until a nickname is confirmed.
        setShown(nicknamePanel, true);
        setShown(SelectCarpanel, false);
        world().time().timeScale = 0.0f;
        // Set when the panel is shown, not when the name is confirmed, so the next start takes the
        // branch above either way.
        store().setInt(keys::startGame, keys::flagSet);
        // Until one is confirmed the garage shows the default name.
        playerNickname = defaultNickname;
        showNickname();
    }

    // The platform may have no audio, in which case there is nothing to reset.
    if (auto& audio = world().platform().audio) {
        audio->setListenerVolume(1.0f);
        audio->setPaused(false);
    }
}

void MainMenu::onStart() {
    mobilcontrollerindex = store().getInt(keys::mobileController, 0);
    applyTouchLayout(mobilcontrollerindex);
}

void MainMenu::onFrame() {
    if (tMoney) tMoney->UpdateDisplay();
    // The bar follows the load only while it is unfinished.
    if (async && !async->isDone && loadingBar) loadingBar->setValue(async->progress);
    // The drive did not load: back to the garage as it was (the platform tells why).
    if (async && async->failed) {
        setShown(loadingScreen, false);
        // With the handle gone, the loading screen is not hidden again on later frames and can be
        // shown for another try.
        async.reset();
    }
}

// --- cars -------------------------------------------------------------------------------

void MainMenu::CreateCars() {
    // The pose is read once and kept, because carAt uses it for cars built much later, when the
    // player first steps to them.
    if (carSpawnLocation) {
        pos = carSpawnLocation->transform().position();
        rot = carSpawnLocation->transform().rotation();
    } else {
        logging::error(object().path() + ": MainMenu has no carSpawnLocation; cars stand at " +
                       "the origin");
    }
    auto& package = scene().system<VehiclePackage>();
    // A slot per template, so indices match the catalogue; the others' models, sounds and
    // parts load when the player steps to them, not before the garage's first frame.
    createdCars.assign(static_cast<std::size_t>(std::max(0, package.templateCount())), {});
    // Must stay the same length as createdCars, as carAt checks an index against createdCars and
    // then uses it on both.
    carTried_.assign(createdCars.size(), false);
    SpawnCar();
}

// Returns the car for a slot, building it on the first request. The result is null for an index
// out of range and for a template that did not build.
Object* MainMenu::carAt(int index) {
    if (index < 0 || index >= static_cast<int>(createdCars.size())) return nullptr;
    const auto i = static_cast<std::size_t>(index);
    if (!carTried_[i]) {
        // Marked before the build, so a template that fails is tried only once; later requests
        // find the empty slot and return null straight away.
        carTried_[i] = true;
        Object* car = scene().system<VehiclePackage>().createCar(index, pos, rot, {});
        // New cars start hidden; SpawnCar alone switches on the one to show.
        if (car) car->setActive(false);
        createdCars[i] = car;
    }
    return createdCars[i].get();
}

// Brings the whole garage view in line with carIndex and the store. It can be called again for the
// same car, which BuyCar relies on to switch from the buy button to the select button. It also
// writes to the store: ownership of free cars, the marker and the selection.
void MainMenu::SpawnCar() {
    const int count = static_cast<int>(createdCars.size());
    if (count == 0) {
        logging::error("the garage has no cars to show (no car templates)");
        return;
    }
    // The index may come from the store and need not fit the present templates: a stored 9 with 6
    // cars falls back to car 0.
    if (carIndex < 0 || carIndex >= count) {
        logging::warning("car index " + std::to_string(carIndex) + " is not in the catalogue (" +
                         std::to_string(count) + " cars); showing car 0");
        carIndex = 0;
    }
    for (Object* car : createdCars)
        if (car) car->setActive(false);
    Object* shown = carAt(carIndex);
    auto& package = scene().system<VehiclePackage>();
    package.setActivePlayerVehicle(shown ? shown->get<Vehicle>() : nullptr);
    const Cars* e = entry(carIndex);
    // Two separate failures end here: the template did not build, or the car has no catalogue
    // entry. The name is still shown when the entry exists, and the notice is given only when the
    // car itself is missing.
    if (!shown || !e) {
        // Without a car or its catalogue entry there is nothing to sell or select.
        logging::error("car " + std::to_string(carIndex) + " cannot be shown: " +
                       (shown ? "no catalogue entry" : "its template did not build"));
        setShown(buyCarButton, false);
        setShown(selectCarButton, false);
        setShown(modCarPanel, false);
        setShown(driveButton, false);
        if (carPrice) setShown(&carPrice->object(), false);
        if (vehicleNameText) vehicleNameText->text = e ? e->vehicleName : std::string();
        if (!shown) tellCarNotBuilt(*this, carIndex);
        return;
    }
    shown->setActive(true);
    clearCarNotBuilt(*this);
    setShown(driveButton, true);

    // Ownership is keyed by the car object's name, not its index, so reordering the cars keeps it
    // while renaming a car loses it.
    const std::string ownedKey = keys::carOwned(shown->name());
    // A free car is recorded as owned the first time it is shown, so the check below covers free
    // and bought cars alike.
    if (e->freeOfCharge()) store().setInt(ownedKey, keys::flagSet);
    if (store().getInt(ownedKey) == keys::flagSet) {
        // A second record of ownership, keyed by index, renewed whenever an owned car is shown.
        store().setInt(keys::carMarker(carIndex), keys::ownedMarker);
        if (carPrice) setShown(&carPrice->object(), false);
        setShown(buyCarButton, false);
        setShown(selectCarButton, true);
        setShown(modCarPanel, true);
        // Stepping to an owned car already makes it the stored selection; stepping to one still
        // for sale leaves the earlier selection in place.
        SelectCar();
    } else {
        setShown(selectCarButton, false);
        setShown(modCarPanel, false);
        setShown(buyCarButton, true);
        if (carPrice) {
            setShown(&carPrice->object(), true);
            carPrice->text = moneyText(e->price);
        }
    }
    if (vehicleNameText) vehicleNameText->text = e->vehicleName;

    if (Object* driver = scene().findWithTag("playerDriving")) {
        playerDriving = driver;
        driver->setActive(false);
    }
}

// Steps forward and wraps round: with 3 cars, 1 goes to 2 and 2 goes to 0. With no cars the index
// stays 0 and SpawnCar reports it.
void MainMenu::PositiveCarIndex() {
    const int count = static_cast<int>(createdCars.size());
    carIndex = carIndex + 1 >= count ? 0 : carIndex + 1;
    SpawnCar();
}

// Steps back and wraps round: with 3 cars, 0 goes to 2. The max keeps the index at 0 instead of -1
// when there are no cars.
void MainMenu::NegativeCarIndex() {
    const int count = static_cast<int>(createdCars.size());
    carIndex = carIndex - 1 < 0 ? std::max(count - 1, 0) : carIndex - 1;
    SpawnCar();
}

// Buys the car at carIndex in a fixed order: refuse if something is missing, already owned or too
// dear, then charge, record ownership and refresh the view. Nothing is charged or stored on the
// paths that return early.
void MainMenu::BuyCar() {
    const Cars* e = entry(carIndex);
    Object* shown = carAt(carIndex);
    if (!e || !shown || !tMoney) {
        logging::error("cannot buy car " + std::to_string(carIndex) +
                       (tMoney ? ": it is not in the catalogue" : ": the garage has no wallet"));
        return;
    }
    const std::string ownedKey = keys::carOwned(shown->name());
    // An owned car is never charged for twice.
    if (store().getInt(ownedKey) == keys::flagSet) return;
    // A price below zero must not pay the player; it only makes the car free.
    const int price = std::max(e->price, 0);
    // A balance equal to the price is enough: 32000 buys a car at 32000, while 31999 plays the
    // refusal sound and opens the coin window.
    if (tMoney->totalMoney < price) {
        tMoney->PlayAudio(1);
        setShown(tMoney->showbuycoinWindow, true);
        return;
    }
    if (Vehicle* v = scene().system<VehiclePackage>().activePlayerVehicle())
        saveStance(*v, store());
    // SetMoney takes a change, not a new balance, so a price of 32000 is passed as -32000.
    tMoney->SetMoney(-price);
    // Has to be written before SpawnCar, which reads this key to decide which buttons to show.
    store().setInt(ownedKey, keys::flagSet);
    SpawnCar();
    tMoney->PlayAudio(0);
    PlayBuyEffect();
    tMoney->UpdateDisplay();
}

void MainMenu::SelectCar() {
    store().setInt(keys::selectedPlayerCarIndex, carIndex);
}

void MainMenu::WriteShownCarId() {
    store().setInt(keys::carId, carIndex);
}

// --- leaving the garage -------------------------------------------------------------------

void MainMenu::SelectScene(int levelIndex) {
    // Stored before the load begins, since loadSceneAsync is given only the level and the car
    // choice has to travel through the store.
    SelectCar();
    setShown(loadingScreen, true);
    async = world().loadSceneAsync(levelIndex);
}

void MainMenu::SelectOpenWorldMap(int MapMod) {
    SelectCar();
    // The load call carries only the build index, so the map choice is written to the store first.
    store().setInt(keys::isPark, 1);
    store().setInt(keys::selectedMap, MapMod);
    setShown(loadingScreen, true);
    async = world().loadSceneAsync(openWorldBuildIndex);
}

void MainMenu::QuitGame() {
    world().quit();
}

// --- settings -----------------------------------------------------------------------------

void MainMenu::Selectweather(int newValue) {
    savedWeatherIndex = newValue;
    store().setInt(keys::weatherIndex, newValue);
}

void MainMenu::SetQuality(int index) {
    world().platform().device->setQualityLevel(index);
}

// Passes a layout on to the platform only when it is in range: 2 is applied, while 7 leaves the
// current layout as it was.
void MainMenu::applyTouchLayout(int index) {
    // Other values are kept in the store but never applied.
    if (index >= 0 && index <= 3) world().platform().touchLayout = index;
}

void MainMenu::SetMobileController(int index) {
    store().setInt(keys::mobileController, index);
    applyTouchLayout(index);
}

// --- nickname -----------------------------------------------------------------------------

void MainMenu::showNickname() {
    // The default name is the game's own text, read in the player's language; the stored
    // name stays as it is.
    if (usernametext)
        usernametext->text = playerNickname == defaultNickname
                                 ? world().platform().notices.say(defaultNickname)
                                 : playerNickname;
}

// An emptied field shows the default name but is stored empty; onCreate puts the default in its
// place at the next start.
void MainMenu::OnInputFieldValueChanged(std::string nametext) {
    playerNickname = nametext.empty() ? std::string(defaultNickname) : nametext;
    showNickname();
    store().setString(keys::playerNickname, nametext);
}

// Confirms the first nickname. Unlike the garage's name field, it stores the default name when
// nothing was typed, and it sets time going again after onCreate stopped it.
void MainMenu::userStartButton() {
    std::string typed = nicknameInput ? nicknameInput->text() : std::string();
    playerNickname = typed.empty() ? std::string(defaultNickname) : typed;
    showNickname();
    store().setString(keys::playerNickname, playerNickname);
    setShown(nicknamePanel, false);
    setShown(SelectCarpanel, true);
    world().time().timeScale = 1.0f;
}

// --- purchase effect ----------------------------------------------------------------------

void MainMenu::PlayBuyEffect() {
    // The effect runs as a sequence, so BuyCar does not wait for the particles to finish.
    startSequence(buyEffect());
}

Sequence MainMenu::buyEffect() {
    if (!particlebuyEffect) co_return;
    particlebuyEffect->play();
    co_await wait(1.0);
    // Checked again because the particle system may have gone away during the wait.
    if (particlebuyEffect) particlebuyEffect->stop();
}

} // namespace kerbside
