// The garage camera as a player meets it in the tuning shop: every panel turns it to the part
// it changes, the purchase question stands clear of the car at every screen size, and no
// drag, pan or zoom takes the view out of the room or into the car.
#include "presentation/PartViews.h"
#include "presentation/SmoothOrbitCam.h"

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"
#include "tuning/T_Shop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace kerbside {
namespace {

// The panel test also matches this prefix to tell the shop's panels from the stance panel. A shop
// button listed without it would be tapped with the shop still shut, and its purchase window would
// go unchecked.
const std::string menu = "Canvas/TuningShop/Menu/";

// The panels of the tuning menu in its order, then the stance panel, with the yaw (world
// degrees) each view looks along.
struct Panel {
    std::string button;
    float yaw;
};
const Panel panels[] = {
    {menu + "SpoilerButton", 295},
    {menu + "WheelButton", 240},
    {menu + "NeonButton", 240},
    {menu + "BodyColorButton", 215},
    {menu + "WheelColorButton", 240},
    {menu + "WindowsColorButton", 215},
    {menu + "LightColorButton", 190},
    {menu + "PatternTextureButton", 215},
    {menu + "EgzozButton", 295},
    {menu + "SubwooferButton", 300},
    {menu + "EkParcaButton", 240},
    {menu + "PlateButton", 330},
    {menu + "NeonColorButton", 240},
    {"Canvas/SelectCarPanel/ModCarPanel/StancePanel/StanceButton", 240},
};

// Every call builds a new store with the flags already in it, so they are set before a scene is
// loaded and nothing one world stores reaches the next. Ownership passes to the caller, which
// hands it on to TestWorld.
std::unique_ptr<Store> laterStart() {
    auto store = std::make_unique<Store>();
    store->setInt("Startgame", 1);
    store->setInt("npa", 1);
    return store;
}

// The assertions end only this helper, not the test that calls it: a wrong path is recorded as a
// failure and nothing is clicked, but the test goes on with the screen unchanged.
void tap(Scene& s, const std::string& path) {
    Object* o = s.findByPath(path);
    ASSERT_NE(o, nullptr) << path;
    ASSERT_NE(o->get<Button>(), nullptr) << path;
    o->get<Button>()->click();
}

// The screen rectangle (bottom-left origin) of everything the shown car draws.
Rect carOnScreen(Scene& s, const Camera& cam, glm::vec2 screen) {
    // Starts inside out, so the first corner replaces both ends. With no car, or no renderer under
    // it, the rectangle stays inside out, with max below min, and the caller has to check for
    // that.
    Rect r{glm::vec2(std::numeric_limits<float>::max()),
           glm::vec2(std::numeric_limits<float>::lowest())};
    Vehicle* car = s.system<VehiclePackage>().activePlayerVehicle();
    if (!car) return r;
    std::vector<MeshRenderer*> renderers = car->object().getAllInChildren<MeshRenderer>();
    for (MeshRenderer* m : renderers) {
        const Mesh& mesh = m->mesh();
        glm::vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
        glm::mat4 world = m->transform().worldMatrix();
        for (int i = 0; i < 8; ++i) {
            // The three low bits of i pick the low or high end on x, y and z: i = 5 (binary 101)
            // gives hi.x, lo.y, hi.z. The eight values cover every corner of the box.
            glm::vec3 corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
            // The bounds are in the mesh's own space, so each corner goes through the world matrix
            // before it is projected. What comes out encloses the projected box, which can be
            // larger than the drawn shape, so the clearance test errs on the strict side.
            glm::vec3 p = cam.worldToScreen(glm::vec3(world * glm::vec4(corner, 1.0f)), screen);
            r.min = glm::min(r.min, glm::vec2(p));
            r.max = glm::max(r.max, glm::vec2(p));
        }
    }
    return r;
}

// The comparisons are strict, so rectangles that only share an edge do not overlap: one ending at
// x 400 and one starting at 400 are clear of each other. The inside-out rectangle of a missing car
// overlaps nothing.
bool overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

// The shorter way round between two headings. 350 and 10 differ by 340, and the smaller of 340 and
// 20 is 20. The remainder drops whole turns, so 655 against 295 gives 0.
float yawApart(float a, float b) {
    float d = std::fmod(std::abs(a - b), 360.0f);
    return std::min(d, 360.0f - d);
}

TEST(GarageViews, EveryPanelTurnsTheCameraToItsPartAndThePurchaseQuestionLeavesTheCarClear) {
    // Shapes from 4:3 to 19.5:9, since both the window's rectangle and the car's projection depend
    // on the screen size.
    const glm::vec2 sizes[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2340, 1080}, {800, 600}};
    for (glm::vec2 screen : sizes) {
        const std::string size =
            std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y));
        test::TestWorld w(laterStart());
        w.platform.input.setScreenSize(screen);
        for (const Panel& p : panels) {
            // The scene is loaded again for each panel, so every turn starts from the garage's
            // opening view and not from where the last panel left the camera.
            Scene& s = w.load("MainMenu");
            w.frames(1);
            const bool shop = p.button.rfind(menu, 0) == 0;
            if (shop) {
                tap(s, "Canvas/SelectCarPanel/ModCarPanel");
                w.frames(1);
            }
            tap(s, p.button);
            // Time for the turn to finish. The check on gliding() below makes sure it has, so a
            // yaw that was merely passing through the right angle is not accepted.
            w.seconds(4);
            auto* orbit = s.findByPath("Main Camera")->get<SmoothOrbitCam>();
            EXPECT_LT(yawApart(orbit->rotationYAxis, p.yaw), 0.5f) << size << " " << p.button;
            EXPECT_FALSE(s.findByPath("Main Camera")->get<PartViews>()->gliding()) << p.button;
            if (!shop) continue; // the stance panel buys through a button of its own

            // The window is shown directly, so no part has to be picked first; the camera stays at
            // the view the panel's button chose.
            s.findFirst<T_Shop>()->ShowWindow(true);
            w.frames(1);
            Object* window = s.findByPath("Canvas/TuningShop/ConfirmWindow");
            ASSERT_TRUE(window->activeInHierarchy());
            Rect box = window->get<RectTransform>()->screenRect(screen);
            Rect car = carOnScreen(s, *s.findByPath("Main Camera/Lens")->get<Camera>(), screen);
            // Without this an undrawn car would pass the overlap check below, because its
            // inside-out rectangle never overlaps.
            ASSERT_GT(car.max.x, car.min.x) << p.button;
            EXPECT_FALSE(overlap(box, car))
                << size << " " << p.button << ": window x " << box.min.x << ".." << box.max.x
                << " y " << box.min.y << ".." << box.max.y << ", car x " << car.min.x << ".."
                << car.max.x << " y " << car.min.y << ".." << car.max.y;
        }
    }
}

// The game-mode buttons stand where the shop's views show the car: away while the shop is
// open, back when it closes.
TEST(GarageViews, TheShopPutsTheGameModeButtonsAwayAndCloseBringsThemBack) {
    test::TestWorld w(laterStart());
    Scene& s = w.load("MainMenu");
    w.frames(1);
    const char* modes[] = {"Canvas/LevelSelect/ParkingButton", "Canvas/LevelSelect/OffroadButton",
                           "Canvas/MiniGameButton"};
    for (const char* m : modes)
        EXPECT_TRUE(s.findByPath(m)->activeInHierarchy()) << m;
    tap(s, "Canvas/SelectCarPanel/ModCarPanel");
    w.frames(1);
    // The paths are looked up again while the buttons are hidden, so findByPath has to return
    // inactive objects as well; the result is used without a null check.
    for (const char* m : modes)
        EXPECT_FALSE(s.findByPath(m)->activeInHierarchy()) << m << " in the shop";
    tap(s, menu + "CloseButton");
    w.frames(1);
    for (const char* m : modes)
        EXPECT_TRUE(s.findByPath(m)->activeInHierarchy()) << m << " after the shop";
}

TEST(GarageViews, HardDragsPansAndZoomsKeepTheLensInTheRoomAndOutOfEveryCollider) {
    struct Drag {
        const char* key;  // the mouse button held
        glm::vec2 pixels; // moved over a fifth of a second
        float wheel;      // scroll steps during the drag
    };
    // The drags run one after another with no reset between them, so each begins wherever the last
    // one left the camera. A new entry changes the starting point of all that follow it.
    const Drag drags[] = {
        {"mouse0", {200, 0}, 0},     {"mouse0", {400, 0}, 0},   {"mouse0", {800, 0}, 0},
        {"mouse0", {0, 400}, 0},     {"mouse0", {0, -400}, 0},  {"mouse0", {800, 400}, -3},
        {"mouse0", {-800, -400}, 3}, {"mouse1", {0, -400}, 0},  {"mouse1", {400, 400}, -3},
        {"mouse1", {-800, -800}, 3}, {"mouse0", {0, -800}, -5}, {"mouse1", {0, -800}, 5},
    };
    test::TestWorld w(laterStart());
    Scene& s = w.load("MainMenu");
    w.frames(1);
    tap(s, "Canvas/SelectCarPanel/ModCarPanel");
    w.seconds(2);
    Object* lens = s.findByPath("Main Camera/Lens");
    auto& physics = s.system<PhysicsWorld>();
    Input& in = w.platform.input;
    int step = 0;
    for (const Drag& d : drags) {
        const int frames = 12;
        // Each drag is 12 held frames and then 90 with the button up, so any movement after the
        // release is checked too. The step counter runs on across drags: step 102 is the first
        // frame of the second one.
        for (int f = 0; f < frames + 90; ++f, ++step) {
            const bool held = f < frames;
            in.setKey(d.key, held);
            if (held) {
                // The total is shared evenly among the held frames and scaled by 0.1: 400 pixels
                // become about 3.33 on the axis per frame, and 3 wheel steps become 0.025.
                in.setAxis("Mouse X", d.pixels.x / frames * 0.1f);
                in.setAxis("Mouse Y", d.pixels.y / frames * 0.1f);
                in.setAxis("Mouse ScrollWheel", d.wheel / frames * 0.1f);
            }
            w.frames(1);
            const glm::vec3 at = lens->transform().position();
            ASSERT_GT(at.y, 0.3f) << "step " << step << " of a " << d.key << " drag";
            ASSERT_LT(at.y, 5.7f) << "step " << step;
            // The larger of the two distances is tested, which makes the limit a square about the
            // origin: x 7, z -7.5 passes, while x 0, z 7.7 fails.
            ASSERT_LT(std::max(std::abs(at.x), std::abs(at.z)), 7.6f) << "step " << step;
            for (Collider* c : s.findAll<Collider>()) {
                if (c->isTrigger) continue;
                // The lens is tested against the collider's bounds, not its exact shape, so a
                // point in an empty corner of those bounds fails as well. Triggers are passed over
                // because they block nothing.
                ASSERT_FALSE(physics.boundsOf(*c).contains(at))
                    << "step " << step << ": inside " << c->object().path();
            }
        }
    }
}

// The same room for fingers: one finger orbits, two pinch to zoom or pan together.
TEST(GarageViews, HardTouchDragsPinchesAndPansKeepTheLensInTheRoomAndOutOfEveryCollider) {
    struct Gesture {
        glm::vec2 move; // each finger's travel over a fifth of a second
        // Leave this at 0 for one finger: the loop below applies it to finger 0 whatever the
        // count, which would add sideways travel.
        float spread;   // two fingers only: how much farther apart they end (px)
        int fingers;
    };
    const Gesture gestures[] = {
        {{200, 0}, 0, 1},  {{400, 0}, 0, 1},   {{800, 0}, 0, 1},     {{-800, 0}, 0, 1},
        {{0, 400}, 0, 1},  {{0, -400}, 0, 1},  {{800, -800}, 0, 1},  {{0, 0}, 600, 2},
        {{0, 0}, -600, 2}, {{400, 400}, 0, 2}, {{-800, -400}, 0, 2}, {{0, -800}, 300, 2},
    };
    test::TestWorld w(laterStart());
    Scene& s = w.load("MainMenu");
    Object* rig = s.findByPath("Main Camera");
    ASSERT_NE(rig, nullptr);
    auto* orbit = rig->get<SmoothOrbitCam>();
    ASSERT_NE(orbit, nullptr);
    orbit->InputSelection = SmoothOrbitCam::InputType::TOUCH;
    // The input type is changed after the scene has loaded, so CheckInput is called by hand before
    // the first frame runs.
    orbit->CheckInput();
    w.frames(1);
    tap(s, "Canvas/SelectCarPanel/ModCarPanel");
    w.seconds(2);
    Object* lens = s.findByPath("Main Camera/Lens");
    auto& physics = s.system<PhysicsWorld>();
    Input& in = w.platform.input;
    int step = 0;
    for (const Gesture& g : gestures) {
        const int frames = 12;
        // Started away from the interface strips, side by side.
        glm::vec2 at[2] = {{560, 360}, {720, 360}};
        for (int f = 0; f < g.fingers; ++f)
            in.scriptContact(f, Input::ContactEvent::Down, at[f]);
        for (int f = 0; f < frames + 90; ++f, ++step) {
            if (f < frames) {
                for (int i = 0; i < g.fingers; ++i) {
                    float side = i == 0 ? -0.5f : 0.5f;
                    // Each finger takes half the spread, in opposite directions. A spread of 600
                    // moves them 25 pixels a frame each, from 160 apart to 760. With -600 they
                    // meet, cross and end 440 apart on swapped sides.
                    at[i] += g.move / float(frames) + glm::vec2(side * g.spread / frames, 0.0f);
                    in.scriptContact(i, Input::ContactEvent::Move, at[i]);
                }
            } else if (f == frames) {
                // The fingers lift once, on the first frame after the movement and at their last
                // positions. The remaining frames run with no contact, and the view must stay
                // within the limits there too.
                for (int i = 0; i < g.fingers; ++i)
                    in.scriptContact(i, Input::ContactEvent::Up, at[i]);
            }
            w.frames(1);
            const glm::vec3 p = lens->transform().position();
            ASSERT_GT(p.y, 0.3f) << "step " << step << " of a " << g.fingers << "-finger gesture";
            ASSERT_LT(p.y, 5.7f) << "step " << step;
            ASSERT_LT(std::max(std::abs(p.x), std::abs(p.z)), 7.6f) << "step " << step;
            for (Collider* c : s.findAll<Collider>()) {
                if (c->isTrigger) continue;
                ASSERT_FALSE(physics.boundsOf(*c).contains(p))
                    << "step " << step << ": inside " << c->object().path();
            }
        }
    }
}

} // namespace
} // namespace kerbside
