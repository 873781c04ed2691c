// A computer car shows its livery on the model's painted panels, not the model's own paint:
// every part the model draws in "Paint" wears the colour of the car's livery.
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace kerbside::test {
namespace {

TEST(RaceLiveries, EveryPaintedPanelOfAComputerCarWearsItsLivery) {
    for (const char* course : {"Race", "Sprint"}) {
        SCOPED_TRACE(course);
        TestWorld t;
        Scene& s = t.load(course);
        t.frames(1);
        glm::vec4 liveries[2];
        for (int i = 0; i < 2; ++i) {
            const std::string path = std::string("AiCars/AiCar0") + char('1' + i);
            SCOPED_TRACE(path);
            Object* car = s.findByPath(path);
            ASSERT_NE(car, nullptr);
            // The livery, as the car's own boxes carry it.
            Object* chassis = car->find("Body/Chassis");
            ASSERT_NE(chassis, nullptr);
            liveries[i] = chassis->get<MeshRenderer>()->material(0)->color();
            int panels = 0;
            for (const char* part : {"Tuning/Shell/Paint", "Tuning/Shell/Hood/Panel",
                                     "Tuning/Shell/Boot/Panel", "Tuning/Shell/DoorL/Panel"}) {
                Object* o = car->find(part);
                ASSERT_NE(o, nullptr) << part;
                MeshRenderer* r = o->get<MeshRenderer>();
                ASSERT_NE(r, nullptr) << part;
                ASSERT_NE(r->meshFile, nullptr) << part << ": not the model's part";
                EXPECT_EQ(r->material(0)->color(), liveries[i]) << part;
                ++panels;
            }
            EXPECT_EQ(panels, 4);
        }
        EXPECT_NE(liveries[0], liveries[1]);
    }
}

} // namespace
} // namespace kerbside::test
