// The enter and exit buttons of the car: exit while the car is nearly at rest, either way;
// enter while the walking driver stands at the car.

#include "driving/enter_exit_fixture.h"

namespace kerbside::test {
namespace {

TEST(EnterExitCar, ExitButtonShowsUpToFiveKmhEitherWay) {
    OpenWorldOnFoot w;
    ASSERT_NE(w.car, nullptr);
    auto* buttons = w.car->object().getInChildren<EnterExitCar>();
    ASSERT_NE(buttons, nullptr);
    Object* exit = w.at("Canvas/ControllerPanel/CarEnterExit");
    ASSERT_EQ(buttons->CanvasExitButton.get(), exit);
    const struct {
        float kmh;
        bool shown;
    } cases[] = {{0.0f, true},  {5.0f, true},   {5.1f, false},
                 {-5.0f, true}, {-5.1f, false}, {80.0f, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.kmh);
        w.car->reportSignedSpeed(c.kmh);
        buttons->onFrame();
        EXPECT_EQ(exit->activeSelf(), c.shown);
    }
}

TEST(EnterExitCar, EnterButtonShowsWhileTheWalkerStandsAtTheCar) {
    OpenWorldOnFoot w;
    EXPECT_FALSE(w.shown("Canvas/EnterButton")); // found by its tag, hidden at the start
    w.manager->ExitClickButton();
    w.t.frames(2);
    EXPECT_TRUE(w.shown("Canvas/EnterButton"));
    Object* walker = w.s->findWithTag("Character");
    ASSERT_NE(walker, nullptr);
    walker->transform().setPosition(w.car->object().transform().position() +
                                    glm::vec3(-12.0f, 0.05f, 0.0f));
    w.t.frames(2);
    EXPECT_FALSE(w.shown("Canvas/EnterButton"));
}

} // namespace
} // namespace kerbside::test
