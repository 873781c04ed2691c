/*
 * Builds the shop, wallet and cars in an empty scene and leaves them inactive, so that a test can
 * still change store keys and references. The order is addShop() and addCar(), then the test's own
 * setup, then start(), which activates everything and runs a frame. Every family's lists use the
 * same item index for price, lock and label, and the car's parts follow the same numbering. The
 * short readers at the end look at the store, the overlays and the rendered body paint.
 */
#pragma once
// A small garage for the tuning tests: the shop with four items in every family (prices 0,
// 1500, 2500 and 4000, a lock overlay and a label each), the wallet, the three windows, and
// one car with an applier of every family and two rims sharing one rim material.

#include "core/T_Money.h"
#include "core/save_keys.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "support/test_world.h"
#include "tuning/BodyColorLoader.h"
#include "tuning/Car_Spoiler.h"
#include "tuning/Egzoz_Tuning.h"
#include "tuning/Ekparca_Tuning.h"
#include "tuning/LightColorLoader.h"
#include "tuning/Neons_Tuning.h"
#include "tuning/PatternTextureLoader.h"
#include "tuning/PlateLaoder.h"
#include "tuning/Subwoofer_Tuning.h"
#include "tuning/T_Rings.h"
#include "tuning/T_Shop.h"
#include "tuning/WheelColorLoader.h"
#include "tuning/WindowsColorLoader.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace kerbside::test {

inline const std::vector<int> fixturePrices = {0, 1500, 2500, 4000};
// Eight distinct colours, none of them a grey the materials start with, so a match proves which
// index was applied. They outnumber the four prices, so an index from 4 to 7 has a colour but no
// lock or label.
inline const std::vector<glm::vec4> fixtureColors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1},
                                                     {1, 1, 0, 1}, {0, 1, 1, 1}, {1, 0, 1, 1},
                                                     {1, 1, 1, 1}, {0, 0, 0, 1}};

// Plain pointers to objects and components in the fixture's scene; this struct owns none of them.
struct TuningCar {
    Object* root = nullptr;
    T_Rings* rings = nullptr;
    Car_Spoiler* spoiler = nullptr;
    Egzoz_Tuning* egzoz = nullptr;
    Neons_Tuning* neons = nullptr;
    Ekparca_Tuning* kits = nullptr;
    Subwoofer_Tuning* subwoofer = nullptr;
    BodyColorLoader* body = nullptr;
    WindowsColorLoader* windows = nullptr;
    PatternTextureLoader* pattern = nullptr;
    WheelColorLoader* rimColor = nullptr;
    LightColorLoader* lights = nullptr;
    PlateLaoder* plate = nullptr;
    MeshRenderer* bodyRenderer = nullptr;
    MeshRenderer* rimA = nullptr;
    MeshRenderer* rimB = nullptr;
};

// Keeps references to the world and its scene, so the TestWorld has to be created first. It owns
// the materials and wraps that the renderers and appliers only point to.
class TuningFixture {
public:
    explicit TuningFixture(TestWorld& w) : w(w), s(w.emptyScene()) {
        // Body paint is kept under the property that BodyColorLoader names, while rims and glass
        // use the material's main colour.
        bodyMaterial.setColor(BodyColorLoader::colorProperty, {0.5f, 0.5f, 0.5f, 1});
        rimMaterial.setColor({0.3f, 0.3f, 0.3f, 1});
        glassMaterial.setColor({0.2f, 0.2f, 0.2f, 1});
        // Three wraps against four shop items: tests may select wraps 0 to 2.
        for (int i = 0; i < 3; ++i)
            wraps.push_back(std::make_unique<Texture>());
    }

    // The shop interface and wallet, inactive until start().
    void addShop() {
        ui = &s.createObject("UI");
        // Switched off before the wallet and shop are added, so neither can start ahead of the
        // test's store keys.
        ui->setActive(false);
        money = &ui->add<T_Money>();
        shop = &ui->add<T_Shop>();
        shop->shopWindow = &s.createObject("ShopWindow", ui);
        shop->reflectionsliderPanel = &s.createObject("ReflectionPanel", ui);
        shop->showbuycoinWindow = &s.createObject("CoinWindow", ui);
        shop->showbuycoinWindow->setActive(false);
        reflectionSlider = &s.createObject("ReflectionSlider", ui).add<Slider>();
        // Relies on the ItemType values running from 0 to itemTypeCount - 1 without gaps.
        for (int f = 0; f < keys::itemTypeCount; ++f) {
            auto type = static_cast<ItemType>(f);
            shop->prices(type) = fixturePrices;
            for (std::size_t i = 0; i < fixturePrices.size(); ++i) {
                std::string name = std::string(keys::familyWord(type)) + std::to_string(i);
                Object& lock = s.createObject(name + "Lock", ui);
                // Locks and labels are appended in item order, so entry i belongs to price i.
                shop->locks(type).push_back(&lock);
                shop->priceTexts(type).push_back(&s.createObject(name + "Price", ui).add<Text>());
            }
        }
        for (std::size_t i = 0; i < fixturePrices.size(); ++i) {
            shop->SubwooferButtons.push_back(
                &s.createObject("Sub" + std::to_string(i), ui).add<Button>());
            shop->EkParcaButtons.push_back(
                &s.createObject("Kit" + std::to_string(i), ui).add<Button>());
        }
        // Twenty entries of 4, in step with the four buttons and prices made above.
        shop->carSubwooferCount.assign(20, 4);
        shop->carEkParcaCount.assign(20, 4);
    }

    // One car with an applier of every family; its parts are children named after them.
    TuningCar& addCar(int carID) {
        // A deque keeps references to its elements valid when it grows at the end, so a test can
        // hold car 1 while adding car 2.
        TuningCar& c = cars.emplace_back();
        c.root = &s.createObject("Car" + std::to_string(carID));
        // The appliers join an inactive object, so their part lists and carID, which is set last,
        // are complete before they start.
        c.root->setActive(false);
        Object& r = *c.root;
        auto part = [&](const std::string& name) { return &s.createObject(name, &r); };
        c.rings = &r.add<T_Rings>();
        // One object per group is enough to see which group is shown. group(g) returns a pointer
        // to the applier's own list, so the push fills it directly.
        for (int g = 0; g < T_Rings::groupCount; ++g)
            c.rings->group(g)->push_back(part("Rim" + std::to_string(g)));
        c.spoiler = &r.add<Car_Spoiler>();
        c.egzoz = &r.add<Egzoz_Tuning>();
        c.neons = &r.add<Neons_Tuning>();
        // Four parts, one for each price.
        for (int i = 0; i < 4; ++i) {
            c.spoiler->Spoilers.push_back(part("Spoiler" + std::to_string(i)));
            c.egzoz->Egzozs.push_back(part("Egzoz" + std::to_string(i)));
            c.neons->Neons.push_back(part("Neon" + std::to_string(i)));
        }
        c.kits = &r.add<Ekparca_Tuning>();
        for (int g = 0; g < Ekparca_Tuning::groupCount; ++g)
            c.kits->group(g)->push_back(part("Kit" + std::to_string(g)));
        c.subwoofer = &r.add<Subwoofer_Tuning>();
        for (int g = 0; g < Subwoofer_Tuning::groupCount; ++g)
            c.subwoofer->group(g)->push_back(part("Sub" + std::to_string(g)));

        Object& body = *part("Body");
        c.bodyRenderer = &body.add<MeshRenderer>();
        // The slot order has to agree with the indices below: windowsIndex 0 is the glass and
        // bodyIndex 1 the paint. bodyColor() also reads slot 1.
        c.bodyRenderer->materialSlots = {&glassMaterial, &bodyMaterial};
        c.body = &body.add<BodyColorLoader>();
        c.body->Colors = fixtureColors;
        c.body->bodyIndex = 1;
        c.pattern = &body.add<PatternTextureLoader>();
        c.pattern->bodyIndex = 1;
        c.pattern->texture = {wraps[0].get(), wraps[1].get(), wraps[2].get()};
        c.windows = &body.add<WindowsColorLoader>();
        c.windows->Colors = fixtureColors;
        c.windows->windowsIndex = 0;

        c.rimA = &part("RimMeshA")->add<MeshRenderer>();
        c.rimB = &part("RimMeshB")->add<MeshRenderer>();
        // Both rims point to the same material, so a colour set on it shows on the two together.
        c.rimA->materialSlots = c.rimB->materialSlots = {&rimMaterial};
        c.rimColor = &r.add<WheelColorLoader>();
        c.rimColor->wheelColors = fixtureColors;
        c.rimColor->wheelMaterial = {&rimMaterial};

        c.lights = &r.add<LightColorLoader>();
        c.lights->Colors = fixtureColors;
        c.lights->lights = {&part("HeadL")->add<Light>(), &part("HeadR")->add<Light>()};

        c.plate = &r.add<PlateLaoder>();
        c.plate->plateText = {&part("PlateFront")->add<Text>(), &part("PlateBack")->add<Text>()};

        // An applier added to the car has to be listed here and also get a line in setCarID();
        // otherwise it keeps its default carID with no error.
        for (Component* a : std::initializer_list<Component*>{
                 c.rings, c.spoiler, c.egzoz, c.neons, c.kits, c.subwoofer, c.body, c.pattern,
                 c.windows, c.rimColor, c.lights, c.plate})
            setCarID(a, carID);
        return c;
    }

    // Activates what was built (shop first) and runs both start-up phases.
    void start() {
        // ui stays null when a test has not called addShop(), and then only the cars are started.
        if (ui) ui->setActive(true);
        for (auto& c : cars)
            c.root->setActive(true);
        w.frames(1);
    }

    Store& store() { return *w.store; }
    // A missing key reads as 0, the same as a stored 0.
    int getInt(const std::string& key) { return store().getInt(key, 0); }
    // Reads the overlay's own switch, not the store, and so works even while the interface above
    // it is inactive. It needs addShop() and an index from 0 to 3.
    bool locked(ItemType type, int i) { return shop->locks(type)[i]->activeSelf(); }
    glm::vec4 bodyColor(TuningCar& c) {
        return c.bodyRenderer->renderedMaterial(1)->getColor(BodyColorLoader::colorProperty);
    }

    TestWorld& w;
    Scene& s;
    Object* ui = nullptr;
    T_Money* money = nullptr;
    T_Shop* shop = nullptr;
    Slider* reflectionSlider = nullptr;
    std::deque<TuningCar> cars;
    Material bodyMaterial, rimMaterial, glassMaterial;
    std::vector<std::unique_ptr<Texture>> wraps;

private:
    // carID is a separate field in each applier type, so the component is tried against every
    // type; one cast matches and the others give null.
    static void setCarID(Component* a, int id) {
        if (auto* x = dynamic_cast<T_Rings*>(a)) x->carID = id;
        if (auto* x = dynamic_cast<Car_Spoiler*>(a)) x->carID = id;
        if (auto* x = dynamic_cast<Egzoz_Tuning*>(a)) x->carID = id;
        if (auto* x = dynamic_cast<Neons_Tuning*>(a)) x->carID = id;
        if (auto* x = dynamic_cast<Ekparca_Tuning*>(a)) x->carID = id;
        if (auto* x = dynamic_cast<Subwoofer_Tuning*>(a)) x->carID = id;
        if (auto* x = dynamic_cast<BodyColorLoader*>(a)) x->carID = id;
        if (auto* x = dynamic_cast<PatternTextureLoader*>(a)) x->carID = id;
        if (auto* x = dynamic_cast<WindowsColorLoader*>(a)) x->carID = id;
        if (auto* x = dynamic_cast<WheelColorLoader*>(a)) x->carID = id;
        if (auto* x = dynamic_cast<LightColorLoader*>(a)) x->carID = id;
        if (auto* x = dynamic_cast<PlateLaoder*>(a)) x->carID = id;
    }
};

} // namespace kerbside::test
