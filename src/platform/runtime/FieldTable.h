#pragma once
// A content record described by one table of its keys, the way a component publishes its
// fields: each key is decoded by the scene fields' decoders (decodeValue) or by a reader of its
// own, in table order, so a later key may rely on an earlier one. Every problem is one line
// "file: object/path: field: problem" and reading goes on after it, so a file reports all of
// its problems at once: a key the table lacks is "unknown key", a required one left out "missing".
//
//     struct Key {
//         float t = 0.0f;
//         glm::vec3 value{0.0f};
//         static const FieldTable<Key>& table() {
//             static const FieldTable<Key> t = FieldTable<Key>("expected {\"t\", \"value\"}")
//                                                  .required("t", &Key::t, readSeconds)
//                                                  .required("value", &Key::value);
//             return t;
//         }
//     };
#include "platform/runtime/LoadContext.h"
#include "platform/runtime/Reflect.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hp {

namespace detail {
/// Reads `j` through `fields` (unknown keys first, then the fields in order; `required[i]` says
/// whether fields[i] must be there); false, with `notAnObject` reported, when `j` is no object.
bool readFields(const Json& j, void* self, const std::vector<FieldInfo>& fields, const std::vector<bool>& required,
                std::string_view notAnObject, LoadContext& ctx);
} // namespace detail

template <class T> class FieldTable {
  public:
    /// Reads one key's value into the record, reporting through ctx.
    using Read = std::function<void(T&, const Json&, LoadContext&)>;
    /// A rule across keys, run once they are read; `j` is the record's object.
    using Check = std::function<void(T&, const Json&, LoadContext&)>;

    /// `notAnObject` is the whole problem when the value is not an object at all.
    explicit FieldTable(std::string notAnObject) : notAnObject_(std::move(notAnObject)) {}

    template <class M> FieldTable& field(std::string name, M T::*member) {
        return add(std::move(name), false, decodeInto(member, [](const Json& j, M& m, LoadContext& c) {
                       decodeValue(j, m, c);
                   }));
    }
    template <class M> FieldTable& required(std::string name, M T::*member) {
        field(std::move(name), member);
        required_.back() = true;
        return *this;
    }
    /// A member read by its own decoder, with decodeValue's shape.
    template <class M, class D> FieldTable& field(std::string name, M T::*member, D decode) {
        return add(std::move(name), false, decodeInto(member, std::move(decode)));
    }
    template <class M, class D> FieldTable& required(std::string name, M T::*member, D decode) {
        return add(std::move(name), true, decodeInto(member, std::move(decode)));
    }
    /// A key read by a reader of the whole record (one that needs earlier keys).
    FieldTable& field(std::string name, Read read) { return add(std::move(name), false, std::move(read)); }
    FieldTable& required(std::string name, Read read) { return add(std::move(name), true, std::move(read)); }

    FieldTable& check(Check fn) {
        checks_.push_back(std::move(fn));
        return *this;
    }

    /// Reads `j` into `out`; false when `j` is not an object (reported).
    bool read(const Json& j, T& out, LoadContext& ctx) const {
        if (!detail::readFields(j, &out, fields_, required_, notAnObject_, ctx)) return false;
        for (const Check& c : checks_)
            c(out, j, ctx);
        return true;
    }

  private:
    template <class M, class D> static Read decodeInto(M T::*member, D decode) {
        return [member, decode = std::move(decode)](T& self, const Json& j, LoadContext& ctx) {
            decode(j, self.*member, ctx);
        };
    }
    FieldTable& add(std::string name, bool required, Read read) {
        fields_.push_back({std::move(name), [read = std::move(read)](void* self, const Json& j, LoadContext& ctx) {
                               read(*static_cast<T*>(self), j, ctx);
                           }});
        required_.push_back(required);
        return *this;
    }

    std::string notAnObject_;
    std::vector<FieldInfo> fields_;
    std::vector<bool> required_;
    std::vector<Check> checks_;
};

/// A record with a table (`static const FieldTable<T>& table()`) nests and lists like any field.
template <class T>
requires requires { T::table(); }
void decodeValue(const Json& j, T& out, LoadContext& ctx) {
    T::table().read(j, out, ctx);
}

/// A time in seconds, 0 or more; `out` is left alone otherwise.
void decodeSeconds(const Json& j, float& out, LoadContext& ctx);

/// Reads an array whose elements are places of their own, reported as "list[i]" rather than as
/// fields of what holds the list; `notAnArray` is the problem when `j` is no array.
void readPlaces(const Json& j, std::string_view list, std::string_view notAnArray, LoadContext& ctx,
                const std::function<void(std::size_t, const Json&)>& element);

} // namespace hp
