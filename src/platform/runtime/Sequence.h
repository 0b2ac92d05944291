#pragma once
// Timed sequences as C++20 coroutines. A sequence is a member function returning Sequence:
//
//     hp::Sequence GameManager::changeScene(std::string sceneName) {
//         co_await hp::waitSeconds(0.1f);
//         engine().scenes().load(sceneName);
//     }
//
// It is started on a host component (Component::startSequence), runs at once up to its first
// wait, and is resumed by the engine: seconds of game time and single frames in the slot after
// `update`, the end of the frame after rendering, fixed steps after the physics step. It ends
// when it returns, when its host is destroyed or when the host's object is deactivated.
// `co_await otherSequence()` runs another sequence to completion inside this one.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace hp {

namespace detail {
// Sequence frames (and the engine's entries for them) come from free lists carved out of a
// fixed block, so starting one mid-level takes no heap; a large one, or one past the block, does.
void* sequenceAllocate(std::size_t size);
void sequenceFree(void* p, std::size_t size) noexcept;
} // namespace detail

using SequenceId = std::uint64_t;

enum class WaitKind : std::uint8_t { None, Seconds, Frame, EndOfFrame, FixedStep };

class Sequence {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double due = 0.0;       // game time at which a Seconds wait is over
        std::int64_t frame = 0; // frame in which the wait was requested
        promise_type* root = this;
        Handle leaf;   // on the root: the innermost running sequence
        Handle parent; // on a nested sequence: who awaits it

        static void* operator new(std::size_t size) { return detail::sequenceAllocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { detail::sequenceFree(p, size); }

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept {
                promise_type& p = h.promise();
                if (p.parent) {
                    p.root->leaf = p.parent;
                    return p.parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Sequence() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    /// co_await on a nested sequence: it starts at once and the caller resumes when it ends.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle caller) noexcept {
        promise_type& child = handle_.promise();
        child.parent = caller;
        child.root = caller.promise().root;
        child.root->leaf = handle_;
        return handle_;
    }
    void await_resume() const noexcept {}

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
void beginWait(Sequence::promise_type& p, WaitKind kind, double seconds);
}

struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const { detail::beginWait(h.promise(), kind, seconds); }
    void await_resume() const noexcept {}
};

/// Waits this many seconds of scaled game time.
inline WaitAwaiter waitSeconds(float seconds) {
    return {WaitKind::Seconds, seconds};
}
/// Waits until the next frame's sequence slot.
inline WaitAwaiter nextFrame() {
    return {WaitKind::Frame};
}
/// Waits until this frame has been rendered.
inline WaitAwaiter endOfFrame() {
    return {WaitKind::EndOfFrame};
}
/// Waits until after the next physics step.
inline WaitAwaiter fixedStep() {
    return {WaitKind::FixedStep};
}

} // namespace hp
