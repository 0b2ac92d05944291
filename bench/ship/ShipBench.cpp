// The fixed step of the player's ship under way on the twelve-wave ocean, among 50 static
// colliders and 20 trigger volumes, beside a bare Bullet world stepping the same bodies.
//   ./build/bench/ship/hp_ship_bench
#include "AllocationCounter.h"
#include "GameClasses.h"
#include "app/GameHost.h"
#include "physics/BoxCollider.h"
#include "physics/Rigidbody.h"
#include "store/GameStore.h"
#include "ui/Slider.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace hp {
namespace {

constexpr float kStep = 0.02f;

struct Box {
    glm::vec3 position, size;
};
// At full lock the ship circles about kCentre with a radius of about 15 m; the volumes lie on
// its circle (it drifts off them slowly with the swell) and the piers far around it.
const glm::vec3 kCentre{21.0f, 0.0f, 15.0f};
constexpr float kCircle = 15.0f;
glm::vec3 onRing(int i, int count, float radius) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    return kCentre + glm::vec3(radius * std::cos(a), 0.0f, radius * std::sin(a));
}
std::vector<Box> blocks() {
    std::vector<Box> out;
    for (int i = 0; i < 50; ++i)
        out.push_back({onRing(i, 50, 400.0f + 10.0f * static_cast<float>(i % 3)), {6, 4, 6}});
    return out;
}
std::vector<Box> volumes() {
    std::vector<Box> out;
    for (int i = 0; i < 20; ++i)
        out.push_back({onRing(i, 20, kCircle), {8, 6, 8}});
    return out;
}

// The game: the ship template on the ocean, the lever full ahead, the wheel swinging.
struct Game {
    Prefs prefs = Prefs::inMemory();
    GameHost host{HostSettings{HARBOR_ASSET_DIR, true}};
    Rigidbody* body = nullptr;
    int step = 0;

    Game() {
        GameStore::install(&prefs);
        registerGameClasses();
        Engine& e = host.engine();
        host.loader().loadScene("SeaTrial");
        auto place = [&](const Box& b, bool trigger) {
            GameObject& go = e.createObject(trigger ? "Volume" : "Pier");
            go.transform().setPosition(b.position);
            auto& c = go.addComponent<BoxCollider>();
            c.setSize(b.size);
            c.setTrigger(trigger);
        };
        for (const Box& b : blocks())
            place(b, false);
        for (const Box& b : volumes())
            place(b, true);
        body = e.find("Player1")->getComponent<Rigidbody>();
        tick(); // the ship starts, held until the lever moves
        e.find("HUD/MainViewScroll")->getComponent<Slider>()->setValue(1.0f);
        host.script().keyDown(Key::D); // hard to starboard, all the way round
        for (int i = 0; i < 300; ++i)
            tick();
    }
    ~Game() { GameStore::install(nullptr); }
    /// One frame of `steps` fixed steps.
    void tick(int steps = 1) {
        ++step;
        host.engine().frame(kStep * static_cast<float>(steps));
    }
};

// The same bodies in Bullet alone: a 5 kg box pushed along, the same statics and triggers.
struct Bare {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btRigidBody* ship = nullptr;
    int step = 0;

    btCollisionShape* box(glm::vec3 size) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        return shapes.back().get();
    }
    void addStatic(const Box& b, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(box(b.size));
        o->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(b.position.x, b.position.y, b.position.z)));
        if (trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }
    Bare() {
        world.setGravity(btVector3(0, 0, 0));
        for (const Box& b : blocks())
            addStatic(b, false);
        for (const Box& b : volumes())
            addStatic(b, true);
        // The ship template's three boxes: hull, bow and stern.
        auto compound = std::make_unique<btCompoundShape>();
        auto part = [&](glm::vec3 size, glm::vec3 at) {
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)),
                                    box(size));
        };
        part({2.2f, 1.2f, 5.6f}, {0, 0.1f, 0});
        part({1.2f, 0.8f, 0.6f}, {0, 0.1f, 2.6f});
        part({1.8f, 0.8f, 0.4f}, {0, 0.1f, -2.7f});
        btCollisionShape* hull = compound.get();
        shapes.push_back(std::move(compound));
        btVector3 inertia;
        hull->calculateLocalInertia(5, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(5, nullptr, hull, inertia);
        auto b = std::make_unique<btRigidBody>(info);
        ship = b.get();
        world.addRigidBody(ship);
        ship->forceActivationState(DISABLE_DEACTIVATION);
        objects.push_back(std::move(b));
        for (int i = 0; i < 300; ++i)
            tick();
    }
    ~Bare() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
    void tick() {
        ++step;
        ship->applyCentralForce(ship->getWorldTransform().getBasis() * btVector3(0, 0, 100));
        ship->applyTorque(btVector3(0, 2.0f, 0));
        world.stepSimulation(kStep, 1, kStep);
        benchmark::DoNotOptimize(ship->getWorldTransform().getOrigin().x());
    }
};

void BM_ShipFixedStep(benchmark::State& state) {
    Game game;
    const std::size_t before = test::allocationCount();
    for (auto _ : state)
        game.tick();
    state.counters["allocs/step"] =
        static_cast<double>(test::allocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["speed_m_s"] = glm::length(game.body->velocity());
    state.counters["from_centre_m"] = glm::length(game.body->position() - kCentre);
}
BENCHMARK(BM_ShipFixedStep)->Unit(benchmark::kMicrosecond);

void BM_BareBulletStep(benchmark::State& state) {
    Bare bare;
    for (auto _ : state)
        bare.tick();
}
BENCHMARK(BM_BareBulletStep)->Unit(benchmark::kMicrosecond);

// A frame of two fixed steps less a frame of one is the cost of one fixed step: every
// fixedUpdate (ship, buoyancy on the waves), the physics step, contacts and body sync. Timed in
// turn with the bare world in one loop, so drift in the machine's speed hits both alike.
void BM_FixedStepOverBare(benchmark::State& state) {
    Game game;
    Bare bare;
    using Clock = std::chrono::steady_clock;
    Clock::duration one{}, two{}, theirs{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        game.tick(1);
        const auto t1 = Clock::now();
        game.tick(2);
        const auto t2 = Clock::now();
        bare.tick();
        theirs += Clock::now() - t2;
        one += t1 - t0;
        two += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double step = std::chrono::duration<double, std::micro>(two - one).count() / n;
    const double bareStep = std::chrono::duration<double, std::micro>(theirs).count() / n;
    state.counters["step_us"] = step;
    state.counters["bare_us"] = bareStep;
    state.counters["ratio"] = step / bareStep;
    state.counters["frame_us"] = std::chrono::duration<double, std::micro>(one).count() / n;
}
BENCHMARK(BM_FixedStepOverBare)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace hp

BENCHMARK_MAIN();
