// Physics step cost: one driving car on a ground, ten cars side by side, and a pile of
// resting boxes. Each iteration is one fixed physics step (the cars' controllers, the Bullet
// step, the pose write-back and the contact reports).

#include "app/game_components.h"
#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/platform.h"
#include "platform/store/store.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/wheel.h"
#include "platform/world/world.h"

#include <benchmark/benchmark.h>

namespace kerbside {
namespace {

struct Bench {
    Bench() : assets(Assets::defaultRoot()), world(store, registry, assets, platform) {
        logging::setStderr(false);
        registerGameComponents(registry);
        scene = &world.adoptScene(std::make_unique<Scene>(world, "Bench", -1));
        Object& g = scene->createObject("Ground");
        g.transform().setPosition({0, -0.5f, 0});
        g.add<BoxCollider>().size = {2000, 1, 2000};
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            scene->physicsStep(world.time().fixedDeltaTime);
    }
    Store store;
    ComponentRegistry registry;
    Assets assets;
    Platform platform;
    World world;
    Scene* scene = nullptr;
};

// The same car the tests drive: body box, four wheels, nose and tail triggers.
Vehicle& makeCar(Scene& s, glm::vec3 at) {
    Object& car = s.createObject("Car");
    car.setTag("Player");
    car.transform().setPosition(at);
    auto& v = car.add<Vehicle>();
    v.canControl = v.engineRunning = true;
    car.add<RigidBody>().mass = v.mass;
    auto& body = car.add<BoxCollider>();
    body.size = {1.8f, 0.9f, 4.2f};
    body.center = {0, 0.85f, 0};
    const glm::vec3 mounts[] = {
        {-0.8f, 0.45f, 1.35f}, {0.8f, 0.45f, 1.35f}, {-0.8f, 0.45f, -1.3f}, {0.8f, 0.45f, -1.3f}};
    for (int i = 0; i < 4; ++i) {
        Object& w = s.createObject("Wheel", &car);
        w.transform().setLocalPosition(mounts[i]);
        auto& wheel = w.add<Wheel>();
        wheel.axle = i < 2 ? Axle::Front : Axle::Rear;
        wheel.side = i % 2 == 0 ? Side::Left : Side::Right;
    }
    for (float z : {2.0f, -2.0f}) {
        Object& end = s.createObject(z > 0 ? "Nose" : "Tail", &car);
        end.setTag(z > 0 ? "Front" : "Back");
        end.transform().setLocalPosition({0, 0.8f, z});
        auto& c = end.add<BoxCollider>();
        c.isTrigger = true;
        c.size = {1.6f, 0.5f, 0.2f};
    }
    // Round and round at a steady pace.
    v.controlInput = DrivingInput{0.4f, 0.0f, 0.5f, 0.0f};
    v.setMaxSpeed(50.0f);
    return v;
}

void BM_PhysicsStepCars(benchmark::State& state) {
    Bench b;
    for (int i = 0; i < state.range(0); ++i)
        makeCar(*b.scene, {i * 40.0f, 0.1f, 0});
    b.world.frame(1.0f / 60); // starts the components
    b.steps(100);             // settled and under way
    for (auto _ : state)
        b.steps(1);
    state.counters["per car"] =
        benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PhysicsStepCars)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

void BM_PhysicsStepRestingBoxes(benchmark::State& state) {
    Bench b;
    for (int i = 0; i < state.range(0); ++i) {
        Object& o = b.scene->createObject("Box");
        o.transform().setPosition(
            {(i % 10) * 2.0f, 0.5f + (i / 100) * 1.01f, (i / 10 % 10) * 2.0f});
        o.add<RigidBody>();
        o.add<BoxCollider>();
    }
    b.world.frame(1.0f / 60);
    b.steps(200);
    for (auto _ : state)
        b.steps(1);
}
BENCHMARK(BM_PhysicsStepRestingBoxes)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kerbside

BENCHMARK_MAIN();
