// The parking levels' camera in the real map: it starts in the parking view, stays behind the
// car while it backs up, and keeps the spot, the car and what stands round them in sight and
// clear of the interface at the window sizes we ship for.
#include "driving/LevelManager.h"
#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kerbside::test {
namespace {

struct ParkingLevel {
    TestWorld t;
    Scene* s = nullptr;
    Camera* camera = nullptr;
    ChaseCamera* chase = nullptr;
    Vehicle* car = nullptr;
    LevelManager* manager = nullptr;

    explicit ParkingLevel(int id) {
        t.store->setInt("ispark", 0);
        t.store->setInt("maksLevel", 12);
        t.store->setInt("CarLevelNum", 12);
        t.store->setInt("CarLevelID", id);
        s = &t.load("OpenWorldMap");
        t.frames(2);
        camera = Camera::main(*s);
        chase = camera ? camera->object().get<ChaseCamera>() : nullptr;
        car = s->system<VehiclePackage>().activePlayerVehicle();
        auto managers = s->findAll<LevelManager>();
        manager = managers.empty() ? nullptr : managers.front();
    }
    // The heading's difference, camera less car, in degrees round the circle.
    float yawGap() const {
        float gap = camera->transform().yaw() - car->object().transform().yaw();
        return std::remainder(gap, 360.0f);
    }
};

TEST(ParkingCamera, StartsInTheParkingViewAndCyclesWithTheOthers) {
    ParkingLevel level(0);
    ASSERT_NE(level.chase, nullptr);
    EXPECT_EQ(level.chase->currentView(), CameraView::Parking);
    EXPECT_FALSE(level.chase->swingWhenReversing);
    const CameraView round[] = {CameraView::ChaseFar, CameraView::ChaseNear, CameraView::Bonnet,
                                CameraView::Parking};
    for (CameraView next : round) {
        level.chase->CycleView();
        EXPECT_EQ(level.chase->currentView(), next);
    }
    // Higher and steeper than the chase views.
    level.t.seconds(1.0);
    EXPECT_GT(level.camera->transform().pitch(), 20.0f);
    EXPECT_GT(level.camera->transform().position().y - level.car->object().transform().position().y,
              5.0f);
}

TEST(ParkingCamera, OpenWorldKeepsItsThreeViewsAndTheSwing) {
    TestWorld t;
    t.store->setInt("ispark", 1);
    Scene& s = t.load("OpenWorldMap");
    t.frames(2);
    auto* chase = Camera::main(s)->object().get<ChaseCamera>();
    ASSERT_NE(chase, nullptr);
    EXPECT_TRUE(chase->swingWhenReversing);
    EXPECT_EQ(chase->currentView(), CameraView::ChaseFar);
    for (int i = 0; i < 3; ++i)
        chase->CycleView();
    EXPECT_EQ(chase->currentView(), CameraView::ChaseFar);
}

// Three seconds of S held with A, as a player backs out of a mistake: the camera stays on the
// car's tail side looking along its heading, never swinging round.
TEST(ParkingCamera, StaysBehindTheTailWhileReversingInEveryView) {
    for (CameraView view : {CameraView::Parking, CameraView::ChaseFar, CameraView::ChaseNear}) {
        ParkingLevel level(0);
        SCOPED_TRACE(int(view));
        ASSERT_NE(level.car, nullptr);
        level.chase->view = int(view);
        level.t.seconds(1.0);
        const glm::vec3 start = level.car->object().transform().position();
        DrivingInput& in = level.t.platform.input.driving();
        in.brake = 1.0f;
        in.steer = -1.0f;
        in.steerDigital = true;
        float worst = 0.0f;
        for (int i = 0; i < 180; ++i) {
            level.t.frames(1);
            worst = std::max(worst, std::abs(level.yawGap()));
            const Transform& c = level.camera->transform();
            const Transform& car = level.car->object().transform();
            EXPECT_LT(glm::dot(c.position() - car.position(), car.forward()), 0.0f)
                << "frame " << i;
        }
        EXPECT_EQ(level.car->gear(), -1);
        glm::vec3 moved = level.car->object().transform().position() - start;
        EXPECT_GT(glm::length(moved), 2.0f);
        EXPECT_GT(std::abs(std::remainder(level.car->object().transform().yaw(), 360.0f)), 10.0f)
            << "the car turned while backing";
        EXPECT_LT(worst, 20.0f);
    }
}

// Drawn interface rectangles: every shown image or text below the canvas.
std::vector<std::pair<std::string, Rect>> drawnRects(Scene& s, glm::vec2 screen) {
    std::vector<std::pair<std::string, Rect>> out;
    for (RectTransform* r : s.findAll<RectTransform>()) {
        const Object& o = r->object();
        const auto* image = o.get<Image>();
        const auto* text = o.get<Text>();
        bool drawn = (image && image->enabled() && image->color.a > 0.05f) ||
                     (text && text->enabled() && !text->text.empty());
        if (drawn) out.emplace_back(o.path(), r->screenRect(screen));
    }
    return out;
}

// The interface drawn over a parking level's view: the dashboard, the driving controls, the
// hold countdown, the level badge, the title and clock, the pause and options buttons.
std::vector<std::pair<std::string, Rect>> coveringRects(Scene& s, glm::vec2 screen) {
    std::vector<std::pair<std::string, Rect>> covers;
    for (const char* panel :
         {"Canvas/DashboardPanel", "Canvas/ControllerPanel", "Canvas/ParkResults/TimerCountMen",
          "Canvas/ParkResults/LevelBadge", "Canvas/ParkResults/TimeDownMenu", "Canvas/ParkPanel",
          "Canvas/PauseButton", "Canvas/OptionsPanel"}) {
        const Object* p = s.findByPath(panel);
        if (!p) continue;
        for (auto& [path, rect] : drawnRects(s, screen))
            if (path.rfind(p->path(), 0) == 0) covers.emplace_back(path, rect);
    }
    return covers;
}

// In the parking view of every level, at the window sizes we ship for: at the start the spot
// and the guide arrow are in sight and under none of the interface; parked in it, the spot's
// corners, the car's four corners and every obstacle of the level lie on the screen and under none
// of it either.
TEST(ParkingCamera, ParkingViewShowsTheSpotTheCarAndTheObstaclesClearOfTheControls) {
    for (glm::vec2 screen : {glm::vec2(1280, 720), glm::vec2(1024, 768)}) {
        for (int id = 0; id < 12; ++id) {
            SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) +
                         " level " + std::to_string(id + 1));
            ParkingLevel level(id);
            ASSERT_NE(level.manager, nullptr);
            ASSERT_NE(level.s->findByPath("Canvas/ParkResults/LevelBadge"), nullptr);
            level.t.platform.input.setScreenSize(screen);
            Object* spot = level.manager->object().find("Spot");
            ASSERT_NE(spot, nullptr);
            const Transform& st = spot->transform();
            auto spotCorners = [&] {
                std::vector<std::pair<std::string, glm::vec3>> points;
                for (float x : {-1.4f, 1.4f})
                    for (float z : {-2.8f, 2.8f})
                        points.emplace_back("spot corner",
                                            glm::vec3(st.worldMatrix() * glm::vec4(x, 0, z, 1)));
                return points;
            };
            auto expectClear = [&](const std::vector<std::pair<std::string, glm::vec3>>& points,
                                   const char* when) {
                auto covers = coveringRects(*level.s, screen);
                for (auto& [what, at] : points) {
                    glm::vec3 p = level.camera->worldToScreen(at, screen);
                    EXPECT_GT(p.z, 0.0f) << what << " " << when;
                    EXPECT_TRUE(p.x > 0 && p.y > 0 && p.x < screen.x && p.y < screen.y)
                        << what << " " << when << " off the screen at " << p.x << "," << p.y;
                    for (auto& [path, rect] : covers)
                        EXPECT_FALSE(rect.contains(glm::vec2(p)))
                            << what << " " << when << " under " << path;
                }
            };

            level.t.seconds(1.5);
            auto start = spotCorners();
            Object* arrow = level.manager->object().find("Arrow");
            ASSERT_NE(arrow, nullptr);
            start.emplace_back("guide arrow", arrow->transform().position());
            expectClear(start, "at the start");

            level.car->object().transform().setPose(st.position() + glm::vec3(0, 0.6f, 0),
                                                    st.rotation());
            level.t.seconds(1.5);
            auto points = spotCorners();
            const Object& body = level.car->object();
            const auto* box = body.get<BoxCollider>();
            ASSERT_NE(box, nullptr);
            for (float x : {-0.5f, 0.5f})
                for (float z : {-0.5f, 0.5f})
                    points.emplace_back(
                        "car corner",
                        glm::vec3(body.transform().worldMatrix() *
                                  glm::vec4(box->center + box->size * glm::vec3(x, 0.5f, z), 1)));
            if (Object* obstacles = level.manager->object().find("Obstacles"))
                for (Object* o : obstacles->children())
                    points.emplace_back(o->name(), o->transform().position());
            expectClear(points, "parked");
        }
    }
}

} // namespace
} // namespace kerbside::test
