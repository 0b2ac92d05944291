#pragma once
// How a lower module reaches the one live implementation of an interface that a module above it
// provides: a weak reference through the interface, which reads as null once the component that
// implements it is destroyed. A test may put a plain stand-in in the slot instead.
#include <concepts>

#include "platform/runtime/Object.h"

namespace hp {

template <class I> class Live {
public:
    Live() = default;
    Live(std::nullptr_t) {}
    /// An engine object (a component) that implements I.
    template <class T>
        requires std::derived_from<T, Object> && std::derived_from<T, I>
    Live(T* p) : handle_(p ? p->handle() : Handle{}), ptr_(p) {}
    /// Anything else: live until the slot is set again.
    static Live standIn(I* p) {
        Live l;
        l.ptr_ = p;
        l.owned_ = false;
        return l;
    }

    I* get() const { return ptr_ && (!owned_ || Object::resolve(handle_)) ? ptr_ : nullptr; }
    I* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    Handle handle_;
    I* ptr_ = nullptr;
    bool owned_ = true;
};

} // namespace hp
