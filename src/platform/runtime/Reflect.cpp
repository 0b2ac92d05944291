/*
 * Turns JSON into typed fields and calls methods by name, both driven by the field and method
 * tables of a ClassInfo. decodeRecord matches keys to fields, and each field's decoder reports a
 * mismatch to the LoadContext and returns, so one pass can collect many problems. References to
 * objects are only parked during decoding and are filled in when the context resolves them. The
 * registry finds a ClassInfo by name, and callMethod looks up a method, checks the argument kind
 * and runs it directly or as a sequence.
 */
#include "platform/runtime/Reflect.h"

#include "platform/runtime/Engine.h"
#include "platform/runtime/LoadContext.h"
#include "platform/runtime/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

namespace hp {

namespace {
const char* typeName(const Json& j) {
    switch (j.type()) {
    case Json::value_t::null:
        return "null";
    case Json::value_t::boolean:
        return "a boolean";
    case Json::value_t::string:
        return "a string";
    case Json::value_t::array:
        return "an array";
    case Json::value_t::object:
        return "an object";
    case Json::value_t::discarded:
        return "nothing";
    // Signed, unsigned and floating numbers all end up here.
    default:
        return "a number";
    }
}

void expected(LoadContext& ctx, const char* what, const Json& j) {
    ctx.error(std::string("expected ") + what + ", got " + typeName(j));
}

// N comes from the caller's array, and a minCount below N makes the last entries optional, leaving
// the caller's defaults in them. A bad element can be found after earlier ones were written, so
// callers pass a local array and copy it only on true.
template <std::size_t N>
bool readFloats(const Json& j, float (&out)[N], std::size_t minCount, LoadContext& ctx, const char* what) {
    if (!j.is_array() || j.size() < minCount || j.size() > N) {
        expected(ctx, what, j);
        return false;
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) {
            expected(ctx, what, j);
            return false;
        }
        out[i] = j[i].get<float>();
    }
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

void decodeValue(const Json& j, bool& out, LoadContext& ctx) {
    if (j.is_boolean())
        out = j.get<bool>();
    else
        expected(ctx, "true or false", j);
}

void decodeValue(const Json& j, int& out, LoadContext& ctx) {
    if (j.is_number_integer() && j.get<std::int64_t>() >= INT32_MIN && j.get<std::int64_t>() <= INT32_MAX)
        out = j.get<int>();
    else if (j.is_number_float() && std::nearbyint(j.get<double>()) == j.get<double>() &&
             std::fabs(j.get<double>()) <= INT32_MAX)
        out = static_cast<int>(j.get<double>());
    else
        expected(ctx, "a whole number", j);
}

void decodeValue(const Json& j, float& out, LoadContext& ctx) {
    if (j.is_number())
        out = j.get<float>();
    else
        expected(ctx, "a number", j);
}

void decodeValue(const Json& j, std::string& out, LoadContext& ctx) {
    if (j.is_string())
        out = j.get<std::string>();
    else
        expected(ctx, "a string", j);
}

void decodeValue(const Json& j, glm::vec2& out, LoadContext& ctx) {
    float v[2]{};
    if (readFloats(j, v, 2, ctx, "[x, y]")) out = {v[0], v[1]};
}

void decodeValue(const Json& j, glm::vec3& out, LoadContext& ctx) {
    float v[3]{};
    if (readFloats(j, v, 3, ctx, "[x, y, z]")) out = {v[0], v[1], v[2]};
}

void decodeValue(const Json& j, glm::vec4& out, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Alpha starts at 1 and is overwritten only by the nine-character form.
            float c[4]{0, 0, 0, 1};
            bool ok = true;
            // Each step reads the two digits after position i. For "#ff8000", i runs over 0, 2 and
            // 4, giving 255/255 = 1, 128/255 = about 0.5 and 0.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
                // A bad digit makes the computed channel meaningless, but out is written only if
                // every pair was good.
                if (hi < 0 || lo < 0) ok = false;
                c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = {c[0], c[1], c[2], c[3]};
                return;
            }
        }
        ctx.error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"");
        return;
    }
    // Three numbers are enough; alpha then keeps the 1 set here.
    float v[4]{0, 0, 0, 1};
    if (readFloats(j, v, 3, ctx, "[r, g, b] or [r, g, b, a]")) out = {v[0], v[1], v[2], v[3]};
}

void decodeValue(const Json& j, Ref<GameObject>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) return expected(ctx, "a path to an object", j);
    // The lambda holds a reference to the field and writes it when references are resolved. The
    // field must therefore still exist at the same address by then, so the object that holds it
    // must not be moved or freed in between.
    ctx.deferReference(j.get<std::string>(), [&out](GameObject* go) {
        out = go;
        return std::string();
    });
}

void decodeValue(const Json& j, Ref<Transform>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) return expected(ctx, "a path to an object", j);
    ctx.deferReference(j.get<std::string>(), [&out](GameObject* go) {
        // No null check is needed, because resolveReferences calls this only with an object it
        // found.
        out = &go->transform();
        return std::string();
    });
}

namespace detail {

// A name decodes to its position in the list, so the names must stand in the order of the enum's
// values, counted from 0. With three names, the numbers 0 to 2 are accepted as well and 3 is
// reported.
void decodeEnum(const Json& j, int& out, const std::string_view* names, std::size_t count, LoadContext& ctx) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (std::size_t i = 0; i < count; ++i)
            if (names[i] == s) {
                out = static_cast<int>(i);
                return;
            }
        std::string known;
        for (std::size_t i = 0; i < count; ++i)
            known += (i ? ", " : "") + std::string(names[i]);
        ctx.error("unknown value \"" + s + "\" (one of " + known + ")");
        return;
    }
    if (j.is_number_integer() && j.get<std::int64_t>() >= 0 &&
        j.get<std::int64_t>() < static_cast<std::int64_t>(count)) {
        out = j.get<int>();
        return;
    }
    expected(ctx, "the name of a value", j);
}

void decodeArray(const Json& j, LoadContext& ctx, const std::function<void(std::size_t)>& resize,
                 const std::function<void(std::size_t, const Json&)>& element) {
    if (!j.is_array()) return expected(ctx, "an array", j);
    // The whole size is set before any element is decoded. Growing the array during the loop could
    // move elements whose addresses are already held by parked references.
    resize(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
        LoadContext::FieldScope scope(ctx, i);
        element(i, j[i]);
    }
}

void decodeComponentRef(const Json& j, LoadContext& ctx, std::string_view typeName,
                        std::function<bool(GameObject&)> assign) {
    if (j.is_null()) return; // stays unassigned
    if (!j.is_string()) return expected(ctx, "a path to an object", j);
    // The lambda runs after this function has returned, so it needs its own copy of the text
    // behind the view.
    std::string type(typeName);
    ctx.deferReference(j.get<std::string>(), [assign = std::move(assign), type](GameObject* go) {
        return assign(*go) ? std::string() : "object '" + go->path() + "' has no " + type;
    });
}

// Fields whose keys are absent keep the value they had. self is untyped, so it must point to the
// very type that the field table describes, since each decode function receives it as is.
void decodeRecord(const Json& j, void* self, const std::vector<FieldInfo>& fields, std::string_view typeName,
                  LoadContext& ctx) {
    if (!j.is_object())
        return expected(ctx, (std::string("a ") + std::string(typeName) + " object").c_str(), j);
    for (const auto& item : j.items()) {
        // Named copies, not structured bindings: clang 14 cannot capture those in a lambda.
        const std::string& key = item.key();
        const Json& value = item.value();
        auto it =
            std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == key; });
        // Opened before the lookup result is tested, so an unknown key is also reported under its
        // own name.
        LoadContext::FieldScope scope(ctx, key);
        if (it == fields.end()) {
            ctx.error(std::string(typeName) + " has no field '" + key + "'");
            // Carries on with the remaining keys, so that one load shows every unknown field of
            // the record.
            continue;
        }
        it->decode(self, value, ctx);
    }
}

} // namespace detail

// ---------------------------------------------------------------------------------------------

const FieldInfo* ClassInfo::field(std::string_view n) const {
    for (const FieldInfo& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

const MethodInfo* ClassInfo::method(std::string_view n) const {
    for (const MethodInfo& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

namespace {
// Built on first use, so a class can register from a static initialiser in another source file.
// The transparent comparison lets find take a string_view without making a string.
std::map<std::string, const ClassInfo*, std::less<>>& registry() {
    static std::map<std::string, const ClassInfo*, std::less<>> r;
    return r;
}
} // namespace

void ClassRegistry::add(const ClassInfo& info) {
    // Only the address is kept, so info must outlive its use through the registry. A second class
    // with the same name replaces the first.
    registry()[info.name] = &info;
}

const ClassInfo* ClassRegistry::find(std::string_view name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

// The result is in name order, because the map is sorted by key.
std::vector<const ClassInfo*> ClassRegistry::all() {
    std::vector<const ClassInfo*> out;
    for (const auto& [name, info] : registry())
        out.push_back(info);
    return out;
}

namespace {
// A method that takes no argument accepts a call with one, and Int and Float stand in for each
// other. The argument is passed on unconverted.
bool argFits(ArgKind want, ArgKind have) {
    if (want == have || want == ArgKind::None) return true;
    return (want == ArgKind::Float && have == ArgKind::Int) ||
           (want == ArgKind::Int && have == ArgKind::Float);
}

void runMethod(Component& target, const MethodInfo& m, const MethodArg& arg) {
    // Calling a sequence method only produces the sequence; the component has to start it.
    if (m.isSequence)
        target.startSequence(m.sequence(target, arg));
    else
        m.call(target, arg);
}
} // namespace

// True means that the method was found and run, or its sequence started, not that it succeeded.
// Both failures are logged through logOnce.
bool callMethod(Component& target, std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = target.classInfo().method(method);
    if (!m) {
        target.engine().logOnce(target.classInfo().name + " on '" + target.gameObject().path() +
                                "': no method named '" + std::string(method) + "'");
        return false;
    }
    if (!argFits(m->arg, arg.kind)) {
        target.engine().logOnce(target.classInfo().name + "." + m->name +
                                ": called with the wrong kind of argument");
        return false;
    }
    runMethod(target, *m, arg);
    return true;
}

bool callMethod(GameObject& target, std::string_view method, const MethodArg& arg) {
    bool found = false;
    // Index loop: a handler may add components.
    for (std::size_t i = 0; i < target.components().size(); ++i) {
        // This refers to the component itself, not to its place in the list, so it stays valid if
        // a handler makes the list reallocate. The size is read again on each pass, so a component
        // added by a handler is asked too.
        Component& c = *target.components()[i];
        const MethodInfo* m = c.classInfo().method(method);
        // One name may exist on several components with different argument kinds; those that do
        // not fit are passed over.
        if (!m || !argFits(m->arg, arg.kind)) continue;
        found = true;
        runMethod(c, *m, arg);
    }
    if (!found)
        target.engine().logOnce("'" + target.path() + "': no component has a method named '" +
                                std::string(method) + "'");
    return found;
}

} // namespace hp
