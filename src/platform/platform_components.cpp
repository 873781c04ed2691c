/*
 * Enters the platform's component types in a registry, each under a text name that equals its
 * class name. It is one straight run of calls with no branches and no state of its own: a folder
 * is set, then the types that belong to it are added. The order of the lines therefore carries
 * meaning, because an add call does not name its folder. The long include list is needed since
 * each type is passed as a template argument.
 */
#include "platform/platform_components.h"

#include "platform/audio/audio_source.h"
#include "platform/character/character_animator.h"
#include "platform/character/character_controller.h"
#include "platform/character/touch_walking_controls.h"
#include "platform/data/registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/far_model.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/reflection_probe.h"
#include "platform/render/render_settings.h"
#include "platform/sky/sky_system.h"
#include "platform/ui/activation_events.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/panel_switch.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/setting_view.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/vehicle/car_lamps.h"
#include "platform/vehicle/car_sounds.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/dashboard_inputs.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/player_input.h"
#include "platform/vehicle/speed_readout.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/touch_driving_controls.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_settings.h"
#include "platform/vehicle/wheel.h"
#include "platform/video/video_player.h"

namespace kerbside {

// To add a component, include its header above and put its line under the setFolder call that
// matches the header's directory. The name is a plain string, so renaming a class in C++ leaves
// the registered name as it was until the string is changed too.
void registerPlatformComponents(ComponentRegistry& r) {
    r.setFolder("platform/ui");
    r.addComponent<Canvas>("Canvas");
    r.addComponent<RectTransform>("RectTransform");
    r.addComponent<Text>("Text");
    r.addComponent<Image>("Image");
    r.addComponent<Button>("Button");
    r.addComponent<Slider>("Slider");
    r.addComponent<Toggle>("Toggle");
    r.addComponent<Dropdown>("Dropdown");
    r.addComponent<InputField>("InputField");
    r.addComponent<PanelSwitch>("PanelSwitch");
    r.addComponent<SettingView>("SettingView");
    r.addComponent<Animator>("Animator");
    // This is the one entry made with addData instead of addComponent. It sits beside Animator and
    // shares the folder set for the interface types.
    r.addData<AnimatorClip>("AnimatorClip");
    r.addComponent<ActivationEvents>("ActivationEvents");

    r.setFolder("platform/vehicle");
    r.addComponent<Vehicle>("Vehicle");
    r.addComponent<TouchDrivingControls>("TouchDrivingControls");
    r.addComponent<SpeedReadout>("SpeedReadout");
    r.addComponent<VehicleSettings>("VehicleSettings");
    r.addComponent<Wheel>("Wheel");
    r.addComponent<PlayerInput>("PlayerInput");
    r.addComponent<ChaseCamera>("ChaseCamera");
    r.addComponent<CarLamps>("CarLamps");
    r.addComponent<CarSounds>("CarSounds");
    r.addComponent<DashboardInputs>("DashboardInputs");
    r.addComponent<EngineSound>("EngineSound");
    r.addComponent<SteeringWheel>("SteeringWheel");

    r.setFolder("platform/character");
    r.addComponent<CharacterController>("CharacterController");
    r.addComponent<TouchWalkingControls>("TouchWalkingControls");
    r.addComponent<CharacterAnimator>("CharacterAnimator");

    r.setFolder("platform/render");
    r.addComponent<MeshRenderer>("MeshRenderer");
    r.addComponent<Light>("Light");
    r.addComponent<Camera>("Camera");
    r.addComponent<ReflectionProbe>("ReflectionProbe");
    r.addComponent<FarModel>("FarModel");
    // The sky type interrupts the rendering group, so the folder is switched for one entry and
    // then switched back. Without the second switch, ParticleSystem and RenderSettings would come
    // after the sky folder instead of their own. A new rendering type can go on either side of
    // this pair, but not between its two calls.
    r.setFolder("platform/sky");
    r.addComponent<SkySystem>("SkySystem");
    r.setFolder("platform/render");
    r.addComponent<ParticleSystem>("ParticleSystem");
    r.addComponent<RenderSettings>("RenderSettings");

    r.setFolder("platform/audio");
    r.addComponent<AudioSource>("AudioSource");

    r.setFolder("platform/video");
    r.addComponent<VideoPlayer>("VideoPlayer");

    r.setFolder("platform/physics");
    r.addComponent<RigidBody>("RigidBody");
    // The concrete collider shapes are entered one by one. The Collider base that SphereCollider
    // derives from has no entry of its own here.
    r.addComponent<BoxCollider>("BoxCollider");
    r.addComponent<SphereCollider>("SphereCollider");
    r.addComponent<CapsuleCollider>("CapsuleCollider");
}

} // namespace kerbside
