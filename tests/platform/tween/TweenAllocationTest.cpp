// Running tweens must not allocate: every frame steps them. This program counts calls to the
// global allocator, so it is kept apart from the other tween tests.
#include "platform/runtime/Engine.h"
#include "platform/tween/Tweens.h"

#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>

namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t n) {
    ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// Every form the library may call, so nothing it allocates is freed by a delete it did not pair
// with (a sanitizer build reports that as a mismatch).
void* operator new[](std::size_t n) {
    return ::operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept {
    return ::operator new(n, tag);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace hp {
namespace {

class Gauge : public Behaviour {
    HP_CLASS(Gauge)
  public:
    float last = 0.0f;
    int whole = 0;
    int moves = 0;
    void level(float v) { last = v; }
    void moved() { ++moves; }
    void count(int v) { whole = v; }
};

const ClassInfo& Gauge::staticClass() {
    static const ClassInfo info = ClassBuilder<Gauge>("Gauge")
                                      .method("level", &Gauge::level)
                                      .method("count", &Gauge::count)
                                      .method("moved", &Gauge::moved);
    return info;
}

TEST(TweenAllocation, SteadyStepsAllocateNothing) {
    Engine engine;
    Tweens tweens(engine);
    Gauge* gauge = nullptr;
    for (int i = 0; i < 50; ++i) {
        GameObject& go = engine.createObject("o" + std::to_string(i));
        gauge = &go.addComponent<Gauge>();
        Tweens::valueTo(go, {{"from", 0.0f}, {"to", 1.0f}, {"time", 100.0f}, {"onupdate", "level"}});
        Tweens::valueTo(go, {{"from", 0}, {"to", 1000}, {"time", 100.0f}, {"onupdate", "count"}});
        Tweens::moveTo(go, {{"position", glm::vec3(5.0f)}, {"time", 100.0f}, {"onupdate", "moved"}});
        Tweens::rotateTo(go, {{"y", 90.0f}, {"time", 100.0f}, {"delay", 0.5f}});
        Tweens::scaleTo(go, {{"x", 2.0f}, {"time", 100.0f}, {"easetype", "spring"}});
    }
    engine.frame(0.02f);
    const long before = gAllocations.load();
    for (int i = 0; i < 100; ++i)
        engine.frame(0.02f); // the rotations start on the way
    EXPECT_EQ(gAllocations.load() - before, 0);

    EXPECT_EQ(tweens.size(), 250u);
    EXPECT_EQ(gauge->moves, 101) << "the callbacks ran";
}

} // namespace
} // namespace hp
