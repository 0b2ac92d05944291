// Cost of one steady input frame: two fingers dragging, the pointer moving, a key held, and the
// reads the game makes. Reports heap allocations per frame (the steady frame should make none).
#include "platform/input/InputSystem.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <new>

namespace {
std::atomic<long> allocations{0};
}

// g++ 12 warns on free() in a replaced operator delete although new here is malloc too.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

// Two fingers and the pointer each move a little every frame.
class Dragging : public hp::InputSource {
  public:
    void poll(std::int64_t frame, std::vector<hp::InputEvent>& out) override {
        const float x = static_cast<float>(frame % 400);
        hp::InputEvent e;
        e.kind = hp::InputEvent::Kind::TouchMove;
        e.finger = 1;
        e.position = {x, 100.0f};
        out.push_back(e);
        e.finger = 2;
        e.position = {500.0f - x, 300.0f};
        out.push_back(e);
        e.kind = hp::InputEvent::Kind::PointerMove;
        e.position = {x, 200.0f};
        out.push_back(e);
    }
};

class Fed : public hp::InputSource {
  public:
    std::vector<hp::InputEvent> once;
    void poll(std::int64_t, std::vector<hp::InputEvent>& out) override {
        out.insert(out.end(), once.begin(), once.end());
        once.clear();
    }
};

// Feeds frame numbers itself: without an engine the system polls frame 0.
class Counting : public hp::InputSource {
  public:
    hp::InputSource& inner;
    std::int64_t frame = 0;
    explicit Counting(hp::InputSource& s) : inner(s) {}
    void poll(std::int64_t, std::vector<hp::InputEvent>& out) override { inner.poll(++frame, out); }
};

void SteadyInputFrame(benchmark::State& state) {
    Dragging drag;
    Counting counting(drag);
    Fed setup;
    hp::InputSystem input;
    input.addSource(setup);
    input.addSource(counting);
    for (int f : {1, 2}) {
        hp::InputEvent e;
        e.kind = hp::InputEvent::Kind::TouchDown;
        e.finger = f;
        setup.once.push_back(e);
    }
    hp::InputEvent w;
    w.kind = hp::InputEvent::Kind::KeyDown;
    w.key = hp::Key::W;
    setup.once.push_back(w);
    for (int i = 0; i < 10; ++i)
        input.pollInput(); // warm up the containers

    float sink = 0.0f;
    const long before = allocations.load();
    for (auto _ : state) {
        input.pollInput();
        sink += input.axis("Vertical") + input.axis("Mouse X") + input.axis("Mouse ScrollWheel");
        sink += input.touch(0).deltaPosition.x + static_cast<float>(input.touchCount());
        sink += input.keyDown(hp::Key::Escape) ? 1.0f : 0.0f;
        benchmark::DoNotOptimize(sink);
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(SteadyInputFrame);

} // namespace

BENCHMARK_MAIN();
