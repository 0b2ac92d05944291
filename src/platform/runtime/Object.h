#pragma once
// Every engine object (game objects, transforms, components) lives in one slot table, so that
// tweens, delayed calls, sequences and authored references can hold a Handle that simply goes
// invalid when the object is destroyed, instead of a pointer that dangles.
#include <cstddef>
#include <cstdint>

namespace hp {

struct Handle {
    std::uint32_t index = 0; ///< 0 is the null handle
    std::uint32_t generation = 0;
    friend bool operator==(Handle, Handle) = default;
};

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    Handle handle() const { return handle_; }

    /// The live object a handle names, or nullptr once it is gone.
    static Object* resolve(Handle h);
    /// Number of live objects (for leak checks in tests).
    static std::size_t liveCount();

  protected:
    /// Makes handles to this object invalid now, ahead of the memory going away.
    void retireHandle();
    friend class Engine;

  private:
    Handle handle_;
};

/// A weak reference to an engine object: reads as null once the object is destroyed.
template <class T> class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : handle_(p ? p->handle() : Handle{}) {}

    T* get() const { return static_cast<T*>(Object::resolve(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    Handle handle() const { return handle_; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    Handle handle_;
};

} // namespace hp
