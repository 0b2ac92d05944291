/*
 * Tracks where a reader is inside a content file and turns problems into located error lines.
 * Scope objects extend or replace the current place and restore it when they end, so they must end
 * in reverse order. References are parked with their place and resolved in one later pass.
 */
#include "platform/runtime/LoadContext.h"

namespace hp {

void LoadContext::error(std::string_view problem) {
    errors_.push_back(file_ + ": " + (objectPath_.empty() ? "(file)" : objectPath_) + ": " +
                      (field_.empty() ? "-" : field_) + ": " + std::string(problem));
}

// The length before appending is all the destructor needs to cut the name off again. Nested scopes
// "states", 2 and "name" build "states[2].name".
LoadContext::FieldScope::FieldScope(LoadContext& ctx, std::string_view name)
    : ctx_(ctx), length_(ctx.field_.size()) {
    if (!ctx_.field_.empty()) ctx_.field_ += '.';
    ctx_.field_ += name;
}

LoadContext::FieldScope::FieldScope(LoadContext& ctx, std::size_t index)
    : ctx_(ctx), length_(ctx.field_.size()) {
    ctx_.field_ += '[' + std::to_string(index) + ']';
}

LoadContext::FieldScope::~FieldScope() {
    ctx_.field_.resize(length_);
}

LoadContext::PlaceScope::PlaceScope(LoadContext& ctx, std::string objectPath)
    : ctx_(ctx), objectPath_(std::move(ctx.objectPath_)), field_(std::move(ctx.field_)) {
    ctx_.objectPath_ = std::move(objectPath);
    ctx_.field_.clear();
}

LoadContext::PlaceScope::~PlaceScope() {
    ctx_.objectPath_ = std::move(objectPath_);
    ctx_.field_ = std::move(field_);
}

void LoadContext::deferReference(std::string path, Assign assign) {
    pending_.push_back({std::move(path), objectPath_, field_, std::move(assign)});
}

void LoadContext::resolveReferences(const std::function<GameObject*(std::string_view)>& resolve) {
    // Swapping empties the member first, so a callback that parks another reference cannot disturb
    // this loop.
    std::vector<Pending> pending;
    pending.swap(pending_);
    const std::string objectPath = objectPath_, field = field_;
    for (Pending& p : pending) {
        GameObject* target = resolve(p.path);
        std::string problem = target ? p.assign(target) : "no object at path '" + p.path + "'";
        if (!problem.empty()) {
            // The error must name the place where the reference was read, not where the reader
            // stands now.
            objectPath_ = p.objectPath;
            field_ = p.field;
            error(problem);
        }
    }
    objectPath_ = objectPath;
    field_ = field;
}

} // namespace hp
