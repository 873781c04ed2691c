/*
 * The constructor builds the scene and wires the manager but leaves the level object switched off,
 * so a test can still change the store or the manager's fields. start() then switches it on and
 * runs one frame, and from there the test calls park() and advances time through w. Results are
 * read back from the panels, the texts and the stored money. The pointers refer to objects of the
 * scene that w holds, so they must not be used once that scene has been replaced.
 */
#pragma once
// A parking level built by hand: a manager tagged "Manager" with every panel and text, the
// player's car with its body, and helpers to park, leave and run time.

#include "driving/LevelManager.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <string>

namespace kerbside::test {

class LevelFixture {
public:
    explicit LevelFixture(int levelId = 0, bool timed = false, float minutes = 0.0f,
                          float seconds = 59.0f) {
        w.store->setInt("CarLevelID", levelId);
        w.store->setInt("maksLevel", 10);
        // The unlocked count is one more than the id, which makes the chosen level the newest open
        // one. With levelId 3 the count is 4, so ids 0 to 3 are open and winning has a further
        // level to unlock.
        w.store->setInt("CarLevelNum", levelId + 1);
        scene = &w.emptyScene("Level");

        car = &scene->createObject("Car");
        car->setTag("Player");
        body = &car->add<RigidBody>();
        // No ground is created here, so with gravity on the car would fall and pick up speed while
        // a test expects it to stand still.
        body->useGravity = false;
        vehicle = &car->add<Vehicle>();
        vehicle->canControl = true;
        vehicle->engineRunning = true;
        scene->system<VehiclePackage>().setActivePlayerVehicle(vehicle);

        // The starting visibility is the baseline for the tests: the result, hold and timer panels
        // and the arrow begin hidden, while the controls, dashboard and options begin shown, so a
        // change in either direction can be seen.
        winMenu = panel("WinMenu", false);
        loseMenu = panel("LoseMenu", false);
        holdPanel = panel("TimerCountMen", false);
        controller = panel("Controller", true);
        dashboard = panel("Dashboard", true);
        options = panel("Options", true);
        timerPanel = panel("TimeDownMenu", false);
        arrow = panel("Arrow", false);
        countdown = &label("CountDown");
        money = &label("Money");
        remaining = &label("CurrentTime");
        timer = &label("Timer");

        Object& marking = scene->createObject("Marking");
        markingRenderer = &marking.add<MeshRenderer>();

        Object& level = scene->createObject("Level");
        level.setTag("Manager");
        // Switched off before the manager is added, so that the level does not begin while its
        // references are still unset.
        level.setActive(false);
        alarm = &level.add<AudioSource>();
        // With play-on-awake left on, switching the level on could sound the alarm by itself, and
        // a test could not tell that from an alarm raised by a collision.
        alarm->playOnAwake = false;
        manager = &level.add<LevelManager>();
        LevelManager& m = *manager;
        m.winMenu = winMenu;
        m.LoseMenu = loseMenu;
        m.TimerCountMen = holdPanel;
        m.Controller = controller;
        m.dashboardPanel = dashboard;
        m.optionsPanel = options;
        m.CountDownText = countdown;
        m.moneytext = money;
        m.currentTime = remaining;
        m._text = timer;
        m.ParkMeshRender = markingRenderer;
        m.ArrowGizmo = arrow;
        m.AlarmSound = alarm;
        m.TimeDownMenu = timerPanel;
        m.timeLimit = timed;
        // The time limit is handed over in two parts: LevelFixture(0, true, 1.0f, 30.0f) sets
        // dakika to 1 and saniye to 30. Both are set for an untimed level too, where timeLimit is
        // false.
        m.dakika = minutes;
        m.saniye = seconds;
        levelObject = &level;
    }

    // Switches the level on, as the level select does when the scene starts.
    void start() {
        levelObject->setActive(true);
        w.frames(1);
    }
    // Writes both flags directly, so no car has to be driven into the spot. For a car that is only
    // half in, a test sets one of the two fields itself.
    void park(bool inside) {
        manager->_Front = inside;
        manager->_Back = inside;
    }
    // Reads the stored total, not the text on screen. The trailing underscore keeps the name apart
    // from the money label below.
    int money_() const { return w.store->getInt("totalMoneyKey"); }

    TestWorld w;
    Scene* scene = nullptr;
    Object* car = nullptr;
    RigidBody* body = nullptr;
    Vehicle* vehicle = nullptr;
    // These pointers have no initialisers, so the constructor has to assign every one of them; a
    // new panel or text added here needs its line there as well.
    Object *winMenu, *loseMenu, *holdPanel, *controller, *dashboard, *options, *timerPanel, *arrow;
    Text *countdown, *money, *remaining, *timer;
    MeshRenderer* markingRenderer = nullptr;
    AudioSource* alarm = nullptr;
    Object* levelObject = nullptr;
    LevelManager* manager = nullptr;

private:
    Object* panel(const char* name, bool shown) {
        Object& o = scene->createObject(name);
        o.setActive(shown);
        return &o;
    }
    Text& label(const char* name) { return scene->createObject(name).add<Text>(); }
};

} // namespace kerbside::test
