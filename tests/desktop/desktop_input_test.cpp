// Game controllers as the window sees them, on SDL's virtual controller: a remapped trigger
// drives, the pad last used drives, a press is captured for the controls panel, and a pad
// pulled out mid-drive hands the car back to the keyboard.
#include "platform/desktop/desktop_input.h"

#include "platform/input/bindings.h"
#include "support/test_world.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

class VirtualPad : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_Quit(); }

    // A new virtual controller; its joystick handle, for setting its axes and buttons.
    SDL_Joystick* plug() {
        int index =
            SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                      SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_Joystick* j = SDL_JoystickOpen(index);
        EXPECT_NE(j, nullptr) << SDL_GetError();
        // A virtual trigger's joystick range starts at -32768: that is let go.
        release(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        release(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        return j;
    }
    static void release(SDL_Joystick* j, SDL_GameControllerAxis trigger) {
        SDL_JoystickSetVirtualAxis(j, trigger, -32768);
    }
    void unplug(SDL_Joystick* j) {
        SDL_JoystickID id = SDL_JoystickInstanceID(j);
        SDL_JoystickClose(j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    // Pumps SDL's events into the input and publishes one frame.
    void frame(DesktopInput& in) {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e))
            in.handle(e, glm::vec2(1.0f), glm::ivec2(1280, 720));
        t.platform.input.endFrame();
        in.apply(t.world, TestWorld::step);
    }
    void key(DesktopInput& in, SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        in.handle(e, glm::vec2(1.0f), glm::ivec2(1280, 720));
    }
    const DrivingInput& driving() { return t.platform.input.driving(); }

    TestWorld t;
};

TEST_F(VirtualPad, ARemappedTriggerDrivesAndTheKeyboardTakesOverWhenPulledOut) {
    SDL_Joystick* pad = plug();
    DesktopInput in;
    frame(in); // the device-added event opens it
    t.platform.bindings.setPad(*t.store, Action::Throttle, "lefttrigger");
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    frame(in);
    EXPECT_FLOAT_EQ(driving().throttle, 1.0f);
    EXPECT_FLOAT_EQ(driving().brake, 0.0f); // the swap gave the brake the right trigger
    release(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    frame(in);
    EXPECT_FLOAT_EQ(driving().throttle, 0.0f);
    EXPECT_FLOAT_EQ(driving().brake, 1.0f);

    // Pulled out while braking: the car lets go, and the keyboard drives.
    unplug(pad);
    frame(in);
    EXPECT_FLOAT_EQ(driving().brake, 0.0f);
    key(in, SDLK_UP, true);
    frame(in);
    EXPECT_FLOAT_EQ(driving().throttle, 1.0f);
}

TEST_F(VirtualPad, ThePadLastUsedDrivesAndSticksKeepTheirDeadZone) {
    SDL_Joystick* first = plug();
    SDL_Joystick* second = plug();
    DesktopInput in;
    frame(in);
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    frame(in);
    EXPECT_FLOAT_EQ(driving().steer, 1.0f);
    // A resting stick inside the dead zone steers nothing.
    SDL_JoystickSetVirtualAxis(second, SDL_CONTROLLER_AXIS_LEFTX, 0);
    SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, -3000);
    frame(in);
    EXPECT_FLOAT_EQ(driving().steer, 0.0f);
    SDL_JoystickSetVirtualAxis(first, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    frame(in);
    EXPECT_FLOAT_EQ(driving().steer, -1.0f);
    unplug(first);
    unplug(second);
}

TEST_F(VirtualPad, PressesAreNamedAsTheBindingsNameThemAndCapturedAlone) {
    SDL_Joystick* pad = plug();
    DesktopInput in;
    frame(in);
    t.platform.input.setCapturing(true);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_Y, 1);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32767);
    frame(in);
    const auto& pressed = t.platform.input.padPressed();
    auto has = [&](const char* name) {
        return std::find(pressed.begin(), pressed.end(), name) != pressed.end();
    };
    EXPECT_TRUE(has("y"));
    EXPECT_TRUE(has("righttrigger"));
    EXPECT_TRUE(has("-leftx"));
    // While the controls panel waits, the press drives nothing.
    EXPECT_FLOAT_EQ(driving().throttle, 0.0f);
    EXPECT_FLOAT_EQ(driving().steer, 0.0f);
    unplug(pad);
}

TEST_F(VirtualPad, MovementBeforeAPressIsNoPartOfTheDragItStarts) {
    DesktopInput in;
    auto motion = [&](int dx) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        in.handle(e, glm::vec2(1.0f), glm::ivec2(1280, 720));
    };
    auto press = [&](Uint8 button) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = button;
        in.handle(e, glm::vec2(1.0f), glm::ivec2(1280, 720));
    };
    for (Uint8 button : {Uint8(SDL_BUTTON_LEFT), Uint8(SDL_BUTTON_RIGHT)}) {
        SCOPED_TRACE(int(button));
        motion(700); // the pointer jumps, then the button goes down in the same frame
        press(button);
        motion(30);
        frame(in);
        EXPECT_TRUE(t.platform.input.key(button == SDL_BUTTON_LEFT ? "mouse0" : "mouse1"));
        EXPECT_FLOAT_EQ(t.platform.input.axis("Mouse X"), 3.0f);
    }
}

} // namespace
} // namespace kerbside::test
