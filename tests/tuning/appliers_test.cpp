// The appliers: what a car shows from its stored choices, previews, and bad stored indices.

#include "tuning/NeonColorLoader.h"
#include "tuning/NeonColorPicker.h"
#include "tuning/RimMount.h"
#include "tuning/T_Plate_Text_Change.h"
#include "tuning/tuning_fixture.h"

#include "platform/ui/input_field.h"
#include "platform/vehicle/vehicle_package.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

using test::TestWorld;
using test::TuningCar;
using test::TuningFixture;

// Checks that a car's parts, paint and lights follow its stored choices, that previews can be
// undone, and that bad indices change nothing. Most tests store the choices, add a car, start the
// fixture and then look at active objects and rendered materials; the two helpers here turn those
// objects into lists of visible indices. Stored keys begin with the car index. Parts are switched
// per car and body paint is a car's own, while the rim material is shared. The last tests cover
// rim mounting, plates and the neon glow.
std::vector<int> visible(const std::vector<Ref<Object>>& items) {
    std::vector<int> out;
    // A null entry stands for no part, so it is skipped and never counted as visible.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] && items[i]->activeSelf()) out.push_back(static_cast<int>(i));
    return out;
}
// Judges a group by its first object alone, so every group needs at least one non-null entry.
template <class T> std::vector<int> visibleGroups(T& applier) {
    std::vector<int> out;
    for (int g = 0; g < T::groupCount; ++g)
        if ((*applier.group(g))[0]->activeSelf()) out.push_back(g);
    return out;
}

TEST(Appliers, ACarWithNoStoredChoicesShowsItemZeroOfEveryFamily) {
    TestWorld w;
    TuningFixture f(w);
    TuningCar& c = f.addCar(3);
    f.start();
    EXPECT_EQ(visibleGroups(*c.rings), std::vector<int>{0});
    EXPECT_EQ(visibleGroups(*c.kits), std::vector<int>{0});
    EXPECT_EQ(visibleGroups(*c.subwoofer), std::vector<int>{0});
    EXPECT_EQ(visible(c.spoiler->Spoilers), std::vector<int>{0});
    EXPECT_EQ(visible(c.egzoz->Egzozs), std::vector<int>{0});
    EXPECT_EQ(visible(c.neons->Neons), std::vector<int>{0});
    EXPECT_EQ(f.bodyColor(c), test::fixtureColors[0]);
    EXPECT_EQ(c.bodyRenderer->renderedMaterial(0)->color(), test::fixtureColors[0]);
    EXPECT_EQ(f.rimMaterial.color(), test::fixtureColors[0]);
    EXPECT_EQ(c.lights->lights[1]->color, test::fixtureColors[0]);
    // Wrap 0 means no wrap, so the texture is absent rather than being the first in the list.
    EXPECT_EQ(c.bodyRenderer->renderedMaterial(1)->getTexture("_DiffuseMap"), nullptr);
    // The fallback of -1 differs from 0.5, so this shows that the default strength was really
    // stored and not merely assumed on reading.
    EXPECT_FLOAT_EQ(f.store().getFloat("3_ReflectionStrength", -1), 0.5f);
    EXPECT_FLOAT_EQ(c.bodyRenderer->renderedMaterial(1)->getFloat("_ReflectionStrength"), 0.5f);
}

TEST(Appliers, StoredChoicesAreWhatTheCarShows) {
    TestWorld w;
    TuningFixture f(w);
    for (auto [key, value] : {std::pair{"1WheelID", 7},
                              {"1SpoilerID", 2},
                              {"1EgzozID", 3},
                              {"1NeonID", 1},
                              {"1EkParcaID", 6},
                              {"1SubwooferID", 3},
                              {"1BodyColorID", 4},
                              {"1WindowsColorID", 7},
                              {"1WheelColorID", 5},
                              {"1LightColorID", 2},
                              {"1PatternTextureID", 2}})
        f.store().setInt(key, value);
    // Stored like the indices before the car is added and started, because the appliers read them
    // then.
    f.store().setFloat("1_ReflectionStrength", 0.8f);
    TuningCar& c = f.addCar(1);
    f.start();
    EXPECT_EQ(visibleGroups(*c.rings), std::vector<int>{7});
    EXPECT_EQ(visibleGroups(*c.kits), std::vector<int>{6});
    EXPECT_EQ(visibleGroups(*c.subwoofer), std::vector<int>{3});
    EXPECT_EQ(visible(c.spoiler->Spoilers), std::vector<int>{2});
    EXPECT_EQ(visible(c.egzoz->Egzozs), std::vector<int>{3});
    EXPECT_EQ(visible(c.neons->Neons), std::vector<int>{1});
    // Slot 1 of the body renderer carries the paint, the wrap and the reflection; slot 0 takes the
    // window colour, which is why colour 7 is expected there.
    Material* paint = c.bodyRenderer->renderedMaterial(1);
    EXPECT_EQ(paint->getColor("_DiffuseColor"), test::fixtureColors[4]);
    EXPECT_FLOAT_EQ(paint->getFloat("_ReflectionStrength"), 0.8f);
    EXPECT_EQ(paint->getTexture("_DiffuseMap"), f.wraps[2].get());
    EXPECT_EQ(c.bodyRenderer->renderedMaterial(0)->color(), test::fixtureColors[7]);
    EXPECT_EQ(f.rimMaterial.color(), test::fixtureColors[5]);
    EXPECT_EQ(c.lights->lights[0]->color, test::fixtureColors[2]);
    // Painting is per car: the shared body material keeps its authored look.
    EXPECT_EQ(f.bodyMaterial.getColor("_DiffuseColor"), glm::vec4(0.5f, 0.5f, 0.5f, 1));
}

TEST(Appliers, StoredIndicesOutsideTheListsLeaveTheAuthoredLook) {
    TestWorld w;
    TuningFixture f(w);
    // 99 lies past the end of every list, and the -4 for neon below covers the other side.
    for (const char* key :
         {"0WheelID", "0SpoilerID", "0EkParcaID", "0SubwooferID", "0BodyColorID", "0WheelColorID",
          "0LightColorID", "0PatternTextureID", "0WindowsColorID"})
        f.store().setInt(key, 99);
    f.store().setInt("0NeonID", -4);
    TuningCar& c = f.addCar(0);
    // Authored: every object visible, rim 2 hidden.
    (*c.rings->group(2))[0]->setActive(false);
    f.start();
    EXPECT_EQ(visibleGroups(*c.rings), (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(visible(c.spoiler->Spoilers).size(), 4u);
    EXPECT_EQ(visible(c.neons->Neons).size(), 4u);
    EXPECT_EQ(visibleGroups(*c.kits).size(), 7u);
    EXPECT_EQ(f.bodyColor(c), glm::vec4(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(f.rimMaterial.color(), glm::vec4(0.3f, 0.3f, 0.3f, 1));
    EXPECT_TRUE(w.log.contains("\"0WheelID\""));

    // A preview, then back with the same bad index: the authored look again.
    c.rings->SetWheel(2, true);
    c.spoiler->SetSpoiler(1, true);
    c.body->SetBodyColor(3);
    c.rings->backsaveButton();
    c.spoiler->backbuttonspoiller();
    c.body->backbuttonBodyColors();
    EXPECT_EQ(visibleGroups(*c.rings).size(), 9u);
    EXPECT_EQ(visible(c.spoiler->Spoilers).size(), 4u);
    EXPECT_EQ(f.bodyColor(c), glm::vec4(0.5f, 0.5f, 0.5f, 1));
}

TEST(Appliers, TheAuthoredLookSkipsPartsDestroyedSince) {
    TestWorld w;
    TuningFixture f(w);
    // A bad index makes the way back go through the remembered authored look, which still includes
    // the part destroyed below.
    f.store().setInt("0SpoilerID", 99);
    TuningCar& c = f.addCar(0);
    f.start();
    Object& gone = *c.spoiler->Spoilers[1];
    gone.scene().destroy(gone);
    // Lets the destruction take effect before the spoilers are switched.
    w.frames(1);
    // Hides the other spoilers first, so the final list 0, 2, 3 comes from restoring them, with
    // the destroyed one left out.
    c.spoiler->SetSpoiler(2, true);
    c.spoiler->backbuttonspoiller();
    EXPECT_EQ(visible(c.spoiler->Spoilers), (std::vector<int>{0, 2, 3}));
}

TEST(Appliers, SpoilerSwitchLeavesAtMostOneVisible) {
    TestWorld w;
    TuningFixture f(w);
    TuningCar& c = f.addCar(0);
    f.start();
    c.spoiler->SetSpoiler(1, true);
    // Showing one spoiler hides the one shown before, so the caller need not switch spoiler 1 off.
    c.spoiler->SetSpoiler(2, true);
    EXPECT_EQ(visible(c.spoiler->Spoilers), std::vector<int>{2});
    c.spoiler->SetSpoiler(2, false);
    EXPECT_TRUE(visible(c.spoiler->Spoilers).empty());
    // A null entry is a valid choice: selecting it hides the others and shows nothing in their
    // place.
    c.spoiler->Spoilers[3] = nullptr; // "none"
    c.spoiler->SetSpoiler(3, true);
    EXPECT_TRUE(visible(c.spoiler->Spoilers).empty());
}

TEST(Appliers, WrapZeroClearsTheTextureEvenWithAnEntryZero) {
    TestWorld w;
    TuningFixture f(w);
    TuningCar& c = f.addCar(0);
    f.start();
    c.pattern->SetPatternTexture(1);
    EXPECT_EQ(c.pattern->bodyMaterial->getTexture("_DiffuseMap"), f.wraps[1].get());
    // Makes sure the list does hold a texture at 0. Otherwise the null expected below could simply
    // come from an empty entry and not from the rule that 0 clears the wrap.
    ASSERT_NE(c.pattern->texture[0], nullptr);
    c.pattern->SetPatternTexture(0);
    EXPECT_EQ(c.pattern->bodyMaterial->getTexture("_DiffuseMap"), nullptr);
    c.pattern->SetPatternTexture(9); // outside the list: nothing
    EXPECT_EQ(c.pattern->bodyMaterial->getTexture("_DiffuseMap"), nullptr);
}

TEST(Appliers, PaintingOneCarNeverRepaintsAnotherButRimColourReachesEverySharer) {
    TestWorld w;
    TuningFixture f(w);
    TuningCar& a = f.addCar(0);
    TuningCar& b = f.addCar(1);
    f.start();
    // The colour goes to this car's own copy of the body material, so car b keeps colour 0.
    a.body->SetBodyColor(5);
    EXPECT_EQ(f.bodyColor(a), test::fixtureColors[5]);
    EXPECT_EQ(f.bodyColor(b), test::fixtureColors[0]);
    // Rim colour is written to the one material that the rims share, so painting car a also
    // changes a rim of car b.
    a.rimColor->SetWheelColor(6);
    for (MeshRenderer* r : {a.rimA, a.rimB, b.rimA})
        EXPECT_EQ(r->renderedMaterial(0)->color(), test::fixtureColors[6]);
}

TEST(RimMount, RimsGoOnTheWheelsOfTheirNameAndMoveWithThem) {
    TestWorld w;
    Scene& s = w.emptyScene();
    Object& car = s.createObject("Car");
    // Kept inactive while it is built, so that the rim lists are filled before the components
    // start.
    car.setActive(false);
    Object& wheel = s.createObject("WheelFL", &car);
    wheel.transform().setLocalPosition({-0.8f, 0.3f, 1.2f});
    Object& kit = s.createObject("Tuning", &car);
    auto& rings = kit.add<T_Rings>();
    kit.add<RimMount>();
    Object& rim = s.createObject("WheelFL", &kit);
    // In the car's space the rim sits 0.15 further out than its wheel, an offset that mounting has
    // to keep.
    rim.transform().setLocalPosition({-0.95f, 0.3f, 1.2f});
    Object& loose = s.createObject("WheelXX", &kit); // no wheel of that name: stays
    rings.Wheel_4 = {&rim, &loose};
    // Activation does the mounting: the checks that follow run without a frame in between.
    car.setActive(true);

    EXPECT_EQ(rim.parent(), &wheel);
    // The new name comes from the group Wheel_4, so the rim no longer shares the name of the wheel
    // it hangs on.
    EXPECT_EQ(rim.name(), "Rim4");
    EXPECT_EQ(loose.parent(), &kit);
    // Changing the parent must not move the rim in the world, so its local position has to become
    // the offset from the wheel, here -0.15 along x.
    EXPECT_NEAR(glm::distance(rim.transform().position(), glm::vec3(-0.95f, 0.3f, 1.2f)), 0.0f,
                1e-5f);
    // Raises the wheel from 0.3 to 0.5; as its child, the rim has to rise by the same 0.2.
    wheel.transform().setLocalPosition({-0.8f, 0.5f, 1.2f});
    EXPECT_NEAR(rim.transform().position().y, 0.5f, 1e-5f);
    w.frames(1);
    EXPECT_TRUE(rim.activeSelf()); // the applier still switches it
    // The rim has left the kit object, but the group list still refers to it, so switching works
    // as before.
    rings.SetWheel(4, false);
    EXPECT_FALSE(rim.activeSelf());
}

TEST(Plates, EveryCarGetsTheDefaultAndEditsGoToTheSelectedCarOnly) {
    TestWorld w;
    TuningFixture f(w);
    // Only car 1 has a plate beforehand. The default must fill the empty ones without replacing
    // this one.
    f.store().setString("1plateID", "06 ABC 42");
    f.store().setInt("SelectedPlayerCarIndex", 2);
    TuningCar& c = f.addCar(2);
    Object& ui = f.s.createObject("PlateUI");
    // Inactive until the input field is assigned, because the component needs it when it starts.
    ui.setActive(false);
    InputField& field = f.s.createObject("Field", &ui).add<InputField>();
    auto& plates = ui.add<T_Plate_Text_Change>();
    plates.inputField = &field;
    ui.setActive(true);
    f.start();

    int cars = f.s.system<VehiclePackage>().templateCount();
    // Car 2 is the one selected, so there must be at least three cars for the test to mean
    // anything.
    ASSERT_GT(cars, 2);
    for (int i = 0; i < cars; ++i)
        EXPECT_EQ(f.store().getString(std::to_string(i) + "plateID"),
                  i == 1 ? "06 ABC 42" : "34 TR 053");
    EXPECT_EQ(c.plate->plateText[0]->text, "34 TR 053");
    EXPECT_EQ(field.text(), "34 TR 053");

    // Setting the text counts as an edit: it is stored at once under the selected car and shown on
    // the plate already on that car.
    field.setText("35 KRB 01");
    EXPECT_EQ(f.store().getString("2plateID"), "35 KRB 01");
    EXPECT_EQ(f.store().getString("1plateID"), "06 ABC 42");
    EXPECT_EQ(f.store().getString("0plateID"), "34 TR 053");
    EXPECT_EQ(c.plate->plateText[1]->text, "35 KRB 01");
}

TEST(NeonGlow, PickerStoresByTheSecondScreensCarAndRecolours) {
    TestWorld w;
    Scene& s = w.emptyScene();
    Material glow;
    std::vector<glm::vec4> colors = test::fixtureColors;
    // Two different cars on purpose: the picker goes by the stored CarID of 4, the loader by its
    // own field, set to 7 below.
    w.store->setInt("CarID", 4);
    w.store->setInt("NeonColor7", 3);
    Object& neon = s.createObject("Neon");
    neon.setTag("Neon");
    // The loader must not start before its colours, material and car are assigned.
    neon.setActive(false);
    auto& loader = neon.add<NeonColorLoader>();
    loader.Colors = colors;
    loader.mat = &glow;
    loader.CarID = "7";
    neon.setActive(true);
    w.frames(1);
    EXPECT_EQ(glow.color(), colors[3]);

    // The picker is given colours but no material, so it has to reach the glow by itself.
    auto& picker = s.createObject("Picker").add<NeonColorPicker>();
    picker.Colors = colors;
    picker.SetColor(5);
    EXPECT_EQ(w.store->getInt("NeonColor4"), 5);
    EXPECT_EQ(glow.color(), colors[5]);
    // An index outside the table is ignored as a whole: the stored choice and the glow both stay
    // at 5.
    picker.SetColor(8); // outside the picker's table
    EXPECT_EQ(w.store->getInt("NeonColor4"), 5);
    EXPECT_EQ(glow.color(), colors[5]);
}

} // namespace
} // namespace kerbside
