#pragma once
// dynamic_cast for the per-frame look-ups (components by type, subsystems by type): the answer for
// one dynamic type never changes, so it is worked out once by dynamic_cast and then found again by
// the identity of the object's type_info, without the name comparisons a cast walk makes.
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace hp {

namespace detail {
template <class T, class Base> struct CastMemo {
    struct Entry {
        const std::type_info* type;
        std::ptrdiff_t offset; // from the Base part to the T part; kNotA when it is not a T
    };
    static constexpr std::ptrdiff_t kNotA = PTRDIFF_MIN;
    static constexpr std::size_t kSize = 64; // open addressing; when full, plain casts
    // Per thread: engines on other threads (tests) fill their own.
    static inline thread_local Entry entries[kSize] = {};
    static inline thread_local std::size_t count = 0;
};
} // namespace detail

namespace detail {
/// The first cast for a dynamic type: a real one, remembered in slot `i` when there is room. Kept
/// out of line so that the look-up above it is small enough to inline where it is used.
template <class T, class Base>
[[gnu::noinline]] T* castAndRemember(Base* p, const std::type_info* type, std::size_t i) {
    using Memo = CastMemo<T, Base>;
    T* t = dynamic_cast<T*>(p);
    if (Memo::count < Memo::kSize * 3 / 4 && !Memo::entries[i].type) {
        const auto base = reinterpret_cast<std::intptr_t>(p);
        Memo::entries[i] = {type, t ? reinterpret_cast<std::intptr_t>(t) - base : Memo::kNotA};
        ++Memo::count;
    }
    return t;
}
} // namespace detail

/// dynamic_cast<T*>(p), remembered per dynamic type. Null for null.
template <class T, class Base> inline T* typeCast(Base* p) {
    if (!p) return nullptr;
    using Memo = detail::CastMemo<T, Base>;
    const std::type_info* type = &typeid(*p);
    std::size_t i = (reinterpret_cast<std::size_t>(type) >> 3) * 0x9E3779B97F4A7C15ull >> 58;
    for (std::size_t probes = 0; probes < Memo::kSize; ++probes, i = (i + 1) % Memo::kSize) {
        const auto& e = Memo::entries[i];
        if (e.type == type)
            return e.offset == Memo::kNotA ? nullptr
                                           : reinterpret_cast<T*>(reinterpret_cast<std::intptr_t>(p) + e.offset);
        if (!e.type) break;
    }
    return detail::castAndRemember<T, Base>(p, type, i);
}

} // namespace hp
