// Physics step cost: one driving car on a ground, ten cars side by side, a pile of resting
// boxes, and the player's car driving round the open world with and without the colliders of
// its buildings, trees and street furniture. Each iteration is one fixed physics step (the
// cars' controllers, the Bullet step, the pose write-back and the contact reports).

#include "app/game_components.h"
#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/data/scene_list_file.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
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

// The open world at the City start point, the player's car circling at a steady pace; with
// range(0) == 0 the dressing's colliders are switched off, so the two runs side by side show
// what the static colliders cost.
void BM_OpenWorldPhysicsStep(benchmark::State& state) {
    Store store;
    ComponentRegistry registry;
    Assets assets(Assets::defaultRoot());
    Platform platform;
    World world(store, registry, assets, platform);
    logging::setStderr(false);
    registerGameComponents(registry);
    loadSceneList(assets, world.sceneList());
    store.setInt("Startgame", 1);
    store.setInt("npa", 1);
    store.setInt("ispark", 1);
    store.setInt("SelectedMap", 1);
    if (!world.loadSceneNow("OpenWorldMap")) {
        state.SkipWithError("OpenWorldMap did not load");
        return;
    }
    Scene& s = *world.scene();
    if (state.range(0) == 0)
        for (const char* group : {"Environment/Buildings", "Environment/Woods", "Environment/Beach",
                                  "StreetLights", "Dressing/StreetFurniture", "Dressing/Fences"})
            if (Object* g = s.findByPath(group))
                for (Object* o : g->children())
                    for (Collider* c : o->getAll<Collider>())
                        c->setEnabled(false);
    world.frame(1.0f / 60);
    Vehicle* car = s.system<VehiclePackage>().activePlayerVehicle();
    if (!car) {
        state.SkipWithError("no player car");
        return;
    }
    platform.input.driving().throttle = 0.4f;
    platform.input.driving().steer = 0.5f;
    for (int i = 0; i < 60; ++i)
        world.frame(1.0f / 60); // under way
    for (auto _ : state)
        s.physicsStep(world.time().fixedDeltaTime);
}
BENCHMARK(BM_OpenWorldPhysicsStep)
    ->ArgName("dressed")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kerbside

BENCHMARK_MAIN();
