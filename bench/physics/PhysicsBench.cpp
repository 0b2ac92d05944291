// Fixed-step cost of a harbour-sized scene through PhysicsWorld against a bare Bullet world
// holding the same objects, and how many allocations a steady step makes (goal: none).
//   build-h/bench/physics/hp_physics_bench
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletPool.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/runtime/Engine.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

// Every allocation in the process, ours through operator new and Bullet's through its hook.
std::size_t gAllocations = 0;
std::size_t gBulletAllocations = 0; // the share that came through Bullet's hook

void* countedMalloc(std::size_t n) {
    ++gAllocations;
    return std::malloc(n);
}
void* bulletAlloc(size_t n) {
    ++gBulletAllocations;
    return countedMalloc(n);
}

} // namespace

// GCC pairs the replaced new with the library's delete when it inlines them and warns; the
// pair below is consistent (malloc and free), so the warning is silenced for these lines only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (void* p = countedMalloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return countedMalloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return countedMalloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) {
    ++gAllocations;
    if (void* p = std::aligned_alloc(static_cast<std::size_t>(a), (n + static_cast<std::size_t>(a) - 1) &
                                                                      ~(static_cast<std::size_t>(a) - 1)))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return operator new(n, a);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    operator delete(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr float kDt = 0.02f;
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// The scene: a ground slab and 49 boxes (50 static), 20 trigger volumes, and one crate that
// slides to and fro across the ground through three of the volumes.
struct Placement {
    glm::vec3 position, size;
};
std::vector<Placement> staticBoxes() {
    std::vector<Placement> out{{{0, -0.5f, 0}, {200, 1, 200}}};
    for (int i = 0; i < 49; ++i)
        out.push_back({{-60.0f + 17.0f * (i % 7), 1.0f, -60.0f + 17.0f * (i / 7) + 6.0f}, {2, 2, 2}});
    return out;
}
std::vector<Placement> triggerBoxes() {
    std::vector<Placement> out;
    for (int i = 0; i < 20; ++i)
        out.push_back({{-8.0f + 4.0f * (i % 5), 1.0f, -30.0f + 15.0f * (i / 5)}, {3, 3, 3}});
    return out;
}
const glm::vec3 kCrateStart{-6.0f, 0.5f, 0.0f};
glm::vec3 crateVelocity(int step) {
    return {4.0f * std::sin(step * 0.02f), 0.0f, 0.0f};
}

struct OurScene {
    hp::PhysicsWorld world;
    hp::BodyId crate;
    int step = 0;
    OurScene() {
        for (const Placement& p : staticBoxes()) {
            hp::ColliderDesc d;
            d.size = p.size;
            world.addStaticCollider(d, p.position, kIdentity);
        }
        for (const Placement& p : triggerBoxes()) {
            hp::ColliderDesc d;
            d.size = p.size;
            d.isTrigger = true;
            world.addStaticCollider(d, p.position, kIdentity);
        }
        hp::BodySettings s;
        s.lockRotation = glm::bvec3(true);
        crate = world.createBody(s, kCrateStart, kIdentity);
        hp::ColliderDesc d;
        d.size = glm::vec3(1.0f);
        world.addCollider(crate, d);
    }
    void tick() {
        const glm::vec3 v = crateVelocity(step++);
        world.setVelocity(crate, {v.x, world.velocity(crate).y, v.z});
        world.step(kDt);
        benchmark::DoNotOptimize(world.triggerEvents().data());
    }
};

struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btRigidBody* crate = nullptr;
    int step = 0;

    btCollisionShape* boxShape(const glm::vec3& size) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(size.x, size.y, size.z) * 0.5f));
        return shapes.back().get();
    }
    void addStatic(const Placement& p, bool trigger) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(boxShape(p.size));
        o->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(p.position.x, p.position.y, p.position.z)));
        if (trigger) o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(o));
    }
    BareScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        for (const Placement& p : staticBoxes())
            addStatic(p, false);
        for (const Placement& p : triggerBoxes())
            addStatic(p, true);
        btCollisionShape* shape = boxShape(glm::vec3(1.0f));
        btVector3 inertia;
        shape->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(btVector3(kCrateStart.x, kCrateStart.y, kCrateStart.z));
        auto body = std::make_unique<btRigidBody>(info);
        body->setAngularFactor(0);
        crate = body.get();
        world.addRigidBody(crate);
        crate->forceActivationState(DISABLE_DEACTIVATION);
        objects.push_back(std::move(body));
    }
    ~BareScene() {
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
    }
    void tick() {
        const glm::vec3 v = crateVelocity(step++);
        crate->setLinearVelocity(btVector3(v.x, crate->getLinearVelocity().y(), v.z));
        world.stepSimulation(kDt, 1, kDt);
        benchmark::DoNotOptimize(crate->getWorldTransform().getOrigin().x());
    }
};

template <class Scene> void warmUp(Scene& scene) {
    // Long enough for the crate to settle and to cross every volume on its path once.
    for (int i = 0; i < 400; ++i)
        scene.tick();
}

void BM_PhysicsWorldStep(benchmark::State& state) {
    OurScene scene;
    warmUp(scene);
    const std::size_t before = gAllocations;
    std::size_t events = 0;
    for (auto _ : state) {
        scene.tick();
        events += scene.world.triggerEvents().size();
    }
    state.counters["allocs_per_step"] =
        benchmark::Counter(double(gAllocations - before) / double(state.iterations()));
    state.counters["trigger_events_per_step"] =
        benchmark::Counter(double(events) / double(state.iterations()));
}
BENCHMARK(BM_PhysicsWorldStep);

void BM_BareBulletStep(benchmark::State& state) {
    const std::size_t hooked = gBulletAllocations;
    BareScene scene;
    // Proves the hook is in place: the first world built takes its slabs through it.
    state.counters["bullet_allocs_building"] = benchmark::Counter(double(gBulletAllocations - hooked));
    warmUp(scene);
    const std::size_t before = gAllocations;
    for (auto _ : state)
        scene.tick();
    state.counters["allocs_per_step"] =
        benchmark::Counter(double(gAllocations - before) / double(state.iterations()));
}
BENCHMARK(BM_BareBulletStep);

// The same scene as objects with components, one engine frame (one fixed step) at a time:
// what the physics adds to a steady game frame, transform sync and contact delivery included.
void BM_EngineFrameWithPhysics(benchmark::State& state) {
    hp::Engine engine;
    hp::PhysicsSystem physics;
    engine.addSubsystem(physics);
    auto place = [&](const Placement& p, bool trigger) {
        hp::GameObject& go = engine.createObject(trigger ? "Volume" : "Block");
        go.transform().setPosition(p.position);
        auto& c = go.addComponent<hp::BoxCollider>();
        c.setSize(p.size);
        c.setTrigger(trigger);
    };
    for (const Placement& p : staticBoxes())
        place(p, false);
    for (const Placement& p : triggerBoxes())
        place(p, true);
    hp::GameObject& crate = engine.createObject("Crate");
    crate.transform().setPosition(kCrateStart);
    crate.addComponent<hp::BoxCollider>();
    auto& rb = crate.addComponent<hp::Rigidbody>();
    rb.setConstraints(hp::kFreezeRotation);
    int step = 0;
    auto tick = [&] {
        const glm::vec3 v = crateVelocity(step++);
        rb.setVelocity({v.x, rb.velocity().y, v.z});
        engine.frame(kDt);
    };
    for (int i = 0; i < 400; ++i)
        tick();
    const std::size_t before = gAllocations;
    for (auto _ : state)
        tick();
    state.counters["allocs_per_frame"] =
        benchmark::Counter(double(gAllocations - before) / double(state.iterations()));
}
BENCHMARK(BM_EngineFrameWithPhysics);

// Both worlds stepped in turn in one loop, so drift in the machine's speed hits both alike.
void BM_OursOverBare(benchmark::State& state) {
    OurScene ours;
    BareScene bare;
    warmUp(ours);
    warmUp(bare);
    using Clock = std::chrono::steady_clock;
    Clock::duration tOurs{}, tBare{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ours.tick();
        const auto t1 = Clock::now();
        bare.tick();
        tBare += Clock::now() - t1;
        tOurs += t1 - t0;
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = std::chrono::duration<double, std::micro>(tOurs).count() / n;
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(tBare).count() / n;
    state.counters["ratio"] = double(tOurs.count()) / double(tBare.count());
}
BENCHMARK(BM_OursOverBare);

} // namespace

// Bullet's allocations go through the game's pool from the start, before any Bullet object
// exists; what the pool takes from the system is counted.
const bool kBulletCounted = (hp::BulletPool::install(bulletAlloc), true);

BENCHMARK_MAIN();
