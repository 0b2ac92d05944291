#pragma once
// Per-class tables of authored fields and callable methods.
//
// Each class publishes one table; the scene loader sets fields only through it and every call
// by name (delayed calls, sequences, tween callbacks, buttons, animation events) goes through
// it. In the header:
//
//     class GameManager : public hp::Behaviour {
//         HP_CLASS(GameManager)
//     public: ...
//     };
//
// and in the source file:
//
//     const hp::ClassInfo& GameManager::staticClass() {
//         static const hp::ClassInfo info = hp::ClassBuilder<GameManager>("GameManager")
//             .field("totalCoinsNumber", &GameManager::totalCoinsNumber)
//             .method("changeScene", &GameManager::changeScene);
//         return info;
//     }
#include "platform/runtime/Component.h"
#include "platform/runtime/Object.h"
#include "platform/runtime/Sequence.h"

#include <array>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace hp {

using Json = nlohmann::json;
class LoadContext;

/// A colour with components in 0..1; authored as [r, g, b] or [r, g, b, a] or "#rrggbb[aa]".
using Color = glm::vec4;

// ---------------------------------------------------------------------------------------------
// Fields

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const Json& value, LoadContext& ctx)> decode;
};

/// Names of an enumeration's values in declared order; specialise for each authored enum:
///     template <> struct hp::EnumNames<gameSates> { static constexpr std::array names{"menu", ...}; };
template <class E> struct EnumNames;

void decodeValue(const Json& j, bool& out, LoadContext& ctx);
void decodeValue(const Json& j, int& out, LoadContext& ctx);
void decodeValue(const Json& j, float& out, LoadContext& ctx);
void decodeValue(const Json& j, std::string& out, LoadContext& ctx);
void decodeValue(const Json& j, glm::vec2& out, LoadContext& ctx);
void decodeValue(const Json& j, glm::vec3& out, LoadContext& ctx);
void decodeValue(const Json& j, glm::vec4& out, LoadContext& ctx); // colours
void decodeValue(const Json& j, Ref<GameObject>& out, LoadContext& ctx);
void decodeValue(const Json& j, Ref<Transform>& out, LoadContext& ctx);

namespace detail {
void decodeEnum(const Json& j, int& out, const std::string_view* names, std::size_t count, LoadContext& ctx);
void decodeArray(const Json& j, LoadContext& ctx, const std::function<void(std::size_t)>& resize,
                 const std::function<void(std::size_t, const Json&)>& element);
void decodeComponentRef(const Json& j, LoadContext& ctx, std::string_view typeName,
                        std::function<bool(GameObject&)> assign);
void decodeRecord(const Json& j, void* self, const std::vector<FieldInfo>& fields, std::string_view typeName,
                  LoadContext& ctx);
} // namespace detail

template <class E>
requires std::is_enum_v<E>
void decodeValue(const Json& j, E& out, LoadContext& ctx) {
    constexpr auto& names = EnumNames<E>::names;
    std::array<std::string_view, std::size(names)> views{};
    for (std::size_t i = 0; i < views.size(); ++i)
        views[i] = names[i];
    int v = static_cast<int>(out);
    detail::decodeEnum(j, v, views.data(), views.size(), ctx);
    out = static_cast<E>(v);
}

template <class T>
requires std::is_base_of_v<Component, T>
void decodeValue(const Json& j, Ref<T>& out, LoadContext& ctx) {
    detail::decodeComponentRef(j, ctx, T::staticClass().name, [&out](GameObject& go) {
        out = go.getComponent<T>();
        return static_cast<bool>(out);
    });
}

template <class T>
requires requires {
    T::staticRecord();
}
void decodeValue(const Json& j, T& out, LoadContext& ctx) {
    detail::decodeRecord(j, &out, T::staticRecord().fields, T::staticRecord().name, ctx);
}

template <class T> void decodeValue(const Json& j, std::vector<T>& out, LoadContext& ctx) {
    detail::decodeArray(
        j, ctx, [&out](std::size_t n) { out.resize(n); },
        [&out, &ctx](std::size_t i, const Json& e) { decodeValue(e, out[i], ctx); });
}

template <class T> class FieldList {
  public:
    template <class M> FieldList& field(std::string name, M T::*member) {
        fields_.push_back({std::move(name), [member](void* self, const Json& j, LoadContext& ctx) {
                               decodeValue(j, static_cast<T*>(self)->*member, ctx);
                           }});
        return *this;
    }
    std::vector<FieldInfo> fields_;
};

/// A plain authored record (a struct nested in a component's fields).
struct RecordInfo {
    std::string name;
    std::vector<FieldInfo> fields;
};

template <class T> class RecordBuilder : public FieldList<T> {
  public:
    explicit RecordBuilder(std::string name) : name_(std::move(name)) {}
    template <class M> RecordBuilder& field(std::string name, M T::*member) {
        FieldList<T>::field(std::move(name), member);
        return *this;
    }
    operator RecordInfo() { return {std::move(name_), std::move(this->fields_)}; }

  private:
    std::string name_;
};

// ---------------------------------------------------------------------------------------------
// Methods

enum class ArgKind : std::uint8_t { None, Float, Int, String, Bool };

/// The argument of a call by name. Strings are views: the caller keeps them alive for the call.
struct MethodArg {
    ArgKind kind = ArgKind::None;
    float f = 0.0f;
    int i = 0;
    bool b = false;
    std::string_view s;

    static MethodArg none() { return {}; }
    static MethodArg of(float v) { return {ArgKind::Float, v, 0, false, {}}; }
    static MethodArg of(int v) { return {ArgKind::Int, 0.0f, v, false, {}}; }
    static MethodArg of(bool v) { return {ArgKind::Bool, 0.0f, 0, v, {}}; }
    static MethodArg of(std::string_view v) { return {ArgKind::String, 0.0f, 0, false, v}; }
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool isSequence = false;
    std::function<void(Component&, const MethodArg&)> call;         // when !isSequence
    std::function<Sequence(Component&, const MethodArg&)> sequence; // when isSequence
};

namespace detail {
template <class A> constexpr ArgKind argKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>)
        return ArgKind::String;
    else
        static_assert(sizeof(A) == 0,
                      "methods called by name take no argument or one float, int, bool or string");
}
template <class A> std::remove_cvref_t<A> argAs(const MethodArg& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, float> || std::is_same_v<D, double>)
        return static_cast<D>(a.kind == ArgKind::Int ? static_cast<float>(a.i) : a.f);
    else if constexpr (std::is_same_v<D, int>)
        return a.kind == ArgKind::Float ? static_cast<int>(a.f) : a.i;
    else if constexpr (std::is_same_v<D, bool>)
        return a.b;
    else
        return D(a.s);
}
} // namespace detail

// ---------------------------------------------------------------------------------------------
// Classes

enum TickFlags : std::uint32_t {
    kTickFixedUpdate = 1u << 0,
    kTickUpdate = 1u << 1,
    kTickLateUpdate = 1u << 2,
    kTickGui = 1u << 3,
};

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::uint32_t ticks = 0; ///< the per-frame callbacks the class overrides
    /// Checks a loaded component once its file is built (references resolved, siblings present);
    /// returns "" or the problem, which rejects the file like a malformed field.
    std::function<std::string(const Component&)> check;

    const FieldInfo* field(std::string_view n) const;
    const MethodInfo* method(std::string_view n) const;
};

template <class T> class ClassBuilder : public FieldList<T> {
  public:
    explicit ClassBuilder(std::string name) : name_(std::move(name)) {}

    template <class M> ClassBuilder& field(std::string name, M T::*member) {
        FieldList<T>::field(std::move(name), member);
        return *this;
    }

    /// `fn` returns "" when the loaded component is usable, else the problem.
    ClassBuilder& check(std::string (T::*fn)() const) {
        check_ = [fn](const Component& c) { return (static_cast<const T&>(c).*fn)(); };
        return *this;
    }

    template <class... A> ClassBuilder& method(std::string name, void (T::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1);
        MethodInfo m{std::move(name), ArgKind::None, false, {}, {}};
        if constexpr (sizeof...(A) == 1) {
            m.arg = detail::argKindOf<A...>();
            m.call = [fn](Component& c, const MethodArg& a) {
                (static_cast<T&>(c).*fn)(detail::argAs<A...>(a));
            };
        } else {
            m.call = [fn](Component& c, const MethodArg&) { (static_cast<T&>(c).*fn)(); };
        }
        methods_.push_back(std::move(m));
        return *this;
    }

    template <class... A> ClassBuilder& method(std::string name, Sequence (T::*fn)(A...)) {
        static_assert(sizeof...(A) <= 1);
        MethodInfo m{std::move(name), ArgKind::None, true, {}, {}};
        if constexpr (sizeof...(A) == 1) {
            m.arg = detail::argKindOf<A...>();
            m.sequence = [fn](Component& c, const MethodArg& a) {
                return (static_cast<T&>(c).*fn)(detail::argAs<A...>(a));
            };
        } else {
            m.sequence = [fn](Component& c, const MethodArg&) { return (static_cast<T&>(c).*fn)(); };
        }
        methods_.push_back(std::move(m));
        return *this;
    }

    operator ClassInfo() {
        ClassInfo info;
        info.name = std::move(name_);
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info.create = [] { return std::unique_ptr<Component>(new T()); };
        info.fields = std::move(this->fields_);
        info.methods = std::move(methods_);
        info.ticks = tickMask();
        info.check = std::move(check_);
        return info;
    }

  private:
    static constexpr std::uint32_t tickMask() {
        using Base = void (Component::*)();
        std::uint32_t m = 0;
        if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), Base>) m |= kTickFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::update), Base>) m |= kTickUpdate;
        if constexpr (!std::is_same_v<decltype(&T::lateUpdate), Base>) m |= kTickLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::onGUI), Base>) m |= kTickGui;
        return m;
    }
    std::string name_;
    std::vector<MethodInfo> methods_;
    std::function<std::string(const Component&)> check_;
};

/// Every class the scene loader can create, by type name.
class ClassRegistry {
  public:
    static void add(const ClassInfo& info);
    static const ClassInfo* find(std::string_view name);
    static std::vector<const ClassInfo*> all();
};

/// Calls a method by name on one component. Unknown names log one line (once per class and
/// name) and do nothing; a sequence method is started on that component.
bool callMethod(Component& target, std::string_view method, const MethodArg& arg = {});
/// Calls a method by name on every component of an object that has it.
bool callMethod(GameObject& target, std::string_view method, const MethodArg& arg = {});

} // namespace hp

#define HP_CLASS(T)                                                                                          \
  public:                                                                                                    \
    static const ::hp::ClassInfo& staticClass();                                                             \
    const ::hp::ClassInfo& classInfo() const override {                                                      \
        return staticClass();                                                                                \
    }                                                                                                        \
                                                                                                             \
  private:

#define HP_RECORD(T) static const ::hp::RecordInfo& staticRecord();
