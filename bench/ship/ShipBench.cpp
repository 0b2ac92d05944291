// The fixed step of the player's ship under way on the twelve-wave ocean, among 50 static
// colliders and 20 trigger volumes it is steered through one after another, beside a bare
// Bullet world stepping the same bodies; and the same with ten ships, for the cost of each.
//   ./build/bench/ship/hp_ship_bench
#include "AllocationCounter.h"
#include "game/GameClasses.h"
#include "platform/app/GameHost.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/SceneLoader.h"
#include "platform/store/GameStore.h"
#include "platform/ui/Slider.h"

#include <algorithm>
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
// The ship starts at the origin heading +z, towards a ring of volumes about kCentre that it is
// steered round (each volume in turn, wide enough for the swell); the piers lie far around it.
const glm::vec3 kCentre{40.0f, 0.0f, 60.0f};
constexpr float kCircle = 40.0f;
constexpr int kVolumes = 20;
glm::vec3 onRing(int i, int count, float radius) {
    const float a = 3.14159265f + 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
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
    for (int i = 0; i < kVolumes; ++i)
        out.push_back({onRing(i, kVolumes, kCircle), {8, 6, 8}});
    return out;
}

/// Counts the ships that sail into its volume.
class Gate : public Component {
    HP_CLASS(Gate)
  public:
    int* entered = nullptr;
    void onTriggerEnter(Collider&) override { ++*entered; }
};
const ClassInfo& Gate::staticClass() {
    static const ClassInfo info = ClassBuilder<Gate>("BenchGate");
    return info;
}

// The game: the ship template on the ocean, the lever full ahead, the wheel turned towards the
// next volume. With more ships, the HUD drives the last one made (started beside the first);
// the others float in a row off the ring, each still a body on the waves.
struct Game {
    Prefs prefs = Prefs::inMemory();
    GameHost host{HostSettings{HARBOR_ASSET_DIR, true}};
    Rigidbody* body = nullptr;
    int step = 0;
    int entered = 0;
    int next = 1; // the volume steered for
    Key held = Key::Unknown;

    explicit Game(int ships = 1) {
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
            if (trigger) go.addComponent<Gate>().entered = &entered;
        };
        for (const Box& b : blocks())
            place(b, false);
        for (const Box& b : volumes())
            place(b, true);
        body = e.find("Player1")->getComponent<Rigidbody>();
        std::vector<Rigidbody*> fleet{body};
        for (int i = 1; i < ships; ++i)
            fleet.push_back(host.loader()
                                .instantiate("Player1", i + 1 < ships ? glm::vec3(-25.0f * static_cast<float>(i), 0.3f, -80.0f) : glm::vec3(25.0f, 0.3f, 0.0f),
                                             {1, 0, 0, 0})
                                ->getComponent<Rigidbody>());
        tick(); // the ship starts, held until the lever moves
        e.find("HUD/MainViewScroll")->getComponent<Slider>()->setValue(1.0f);
        for (int i = 0; i < 300; ++i)
            tick();
        // The helm follows the ship the wheel turns.
        body = *std::max_element(fleet.begin(), fleet.end(), [](const Rigidbody* a, const Rigidbody* b) {
            return std::abs(a->angularVelocity().y) < std::abs(b->angularVelocity().y);
        });
        for (int i = 0; i < 600; ++i)
            tick();
    }
    ~Game() { GameStore::install(nullptr); }
    /// Steers for the next volume: the wheel hard over to its side until the bow points at it.
    void helm() {
        const glm::vec3 at = body->position();
        const glm::vec3 to = onRing(next, kVolumes, kCircle) - at;
        const glm::vec3 bow = body->gameObject().transform().forward();
        // Reached, or passed close by (the swell sets the ship off its line): on to the next.
        const float away = glm::length(glm::vec2(to.x, to.z));
        if (away < 6.0f || (away < 15.0f && bow.x * to.x + bow.z * to.z < 0.0f)) next = (next + 1) % kVolumes;
        const glm::vec3 right = body->gameObject().transform().right();
        const float side = right.x * to.x + right.z * to.z; // > 0: the volume lies to starboard
        const Key want = side > 0.5f ? Key::D : side < -0.5f ? Key::A : Key::Unknown;
        if (want == held) return;
        if (held != Key::Unknown) host.script().keyUp(held);
        if (want != Key::Unknown) host.script().keyDown(want);
        held = want;
    }
    /// One frame of `steps` fixed steps.
    void tick(int steps = 1) {
        ++step;
        helm();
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

// Arg: ships under way. us_per_ship is the frame's time over the ship count; the 10-ship case
// less the 1-ship case over nine is what each ship beyond the first adds.
void BM_ShipFixedStep(benchmark::State& state) {
    const auto ships = static_cast<int>(state.range(0));
    Game game(ships);
    const int enteredBefore = game.entered;
    const std::size_t before = test::allocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state)
        game.tick();
    const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    const double n = static_cast<double>(state.iterations());
    state.counters["allocs/step"] = static_cast<double>(test::allocationCount() - before) / n;
    state.counters["speed_m_s"] = glm::length(game.body->velocity());
    state.counters["from_ring_m"] = std::abs(glm::length(game.body->position() - kCentre) - kCircle);
    // Volumes entered per minute of sailing (any ship; the helm keeps the lead one on the ring).
    state.counters["volumes_per_min"] = static_cast<double>(game.entered - enteredBefore) / (n * kStep / 60.0);
    state.counters["us_per_ship"] = us / n / static_cast<double>(ships);
}
BENCHMARK(BM_ShipFixedStep)->Arg(1)->Arg(10)->Unit(benchmark::kMicrosecond);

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
