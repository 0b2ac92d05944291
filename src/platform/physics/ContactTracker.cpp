/*
 * Groups the touching points of a step into collider pairs and compares them with the previous
 * step's pairs to produce enter, stay and exit events. A step runs beginStep, then addPoint for
 * each point, then endStep; exits queued by dropCollider are published by the next beginStep.
 * Pairs hold the lower collider id first and both pair lists are sorted, which the merge in
 * endStep relies on.
 */
#include "platform/physics/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace hp {

namespace {
bool pairLess(ColliderId a0, ColliderId b0, ColliderId a1, ColliderId b1) {
    return a0 != a1 ? a0 < a1 : b0 < b1;
}
} // namespace

ContactTracker::ContactTracker() {
    // Enough for a busy harbour; growing past it costs one reallocation, not one per step.
    raw_.reserve(256);
    points_.reserve(256);
    current_.reserve(64);
    previous_.reserve(64);
    triggerEvents_.reserve(64);
    collisionEvents_.reserve(64);
    pendingTrigger_.reserve(16);
    pendingCollision_.reserve(16);
}

void ContactTracker::beginStep() {
    raw_.clear();
    points_.clear();
    // Copying and then clearing keeps the capacity of both lists, and puts the queued exits ahead
    // of whatever endStep appends.
    triggerEvents_.assign(pendingTrigger_.begin(), pendingTrigger_.end());
    collisionEvents_.assign(pendingCollision_.begin(), pendingCollision_.end());
    pendingTrigger_.clear();
    pendingCollision_.clear();
}

void ContactTracker::addPoint(const Side& x, const Side& y, bool trigger, const ContactPoint& point) {
    Raw r{x, y, trigger, static_cast<std::uint32_t>(raw_.size()), point};
    // Colliders 7 and 3 must form the same pair as 3 and 7. The normal flips with the sides, so it
    // still points from b toward a.
    if (y.collider < x.collider) {
        std::swap(r.a, r.b);
        r.point.normal = -r.point.normal;
    }
    raw_.push_back(r);
}

void ContactTracker::endStep() {
    std::sort(raw_.begin(), raw_.end(), [](const Raw& l, const Raw& r) {
        if (l.a.collider != r.a.collider || l.b.collider != r.b.collider)
            return pairLess(l.a.collider, l.b.collider, r.a.collider, r.b.collider);
        return l.sequence < r.sequence;
    });

    current_.clear();
    for (const Raw& r : raw_) {
        // Sorting made equal pairs adjacent, so a change of ids starts a new pair. If the first
        // pair had three points, the second starts at firstPoint 3.
        if (current_.empty() || current_.back().a.collider != r.a.collider ||
            current_.back().b.collider != r.b.collider) {
            current_.push_back(Pair{r.a, r.b, r.trigger, static_cast<std::uint32_t>(points_.size()), 0});
        }
        points_.push_back(r.point);
        ++current_.back().pointCount;
    }

    // Both lists are sorted by (a, b): one merge walk gives enters, stays and exits in order.
    std::size_t i = 0, j = 0;
    // With previous pairs (1,2), (3,4) and current pairs (1,2), (2,5), this emits stay (1,2),
    // enter (2,5), exit (3,4).
    while (i < current_.size() || j < previous_.size()) {
        if (j == previous_.size() ||
            (i < current_.size() && pairLess(current_[i].a.collider, current_[i].b.collider,
                                             previous_[j].a.collider, previous_[j].b.collider))) {
            emit(ContactPhase::Enter, current_[i++]);
        } else if (i == current_.size() || pairLess(previous_[j].a.collider, previous_[j].b.collider,
                                                    current_[i].a.collider, current_[i].b.collider)) {
            Pair gone = previous_[j++];
            // The pair's firstPoint refers to the previous step's points, which are gone by now.
            gone.pointCount = 0;
            emit(ContactPhase::Exit, gone);
        } else {
            emit(ContactPhase::Stay, current_[i++]);
            ++j;
        }
    }
    std::swap(previous_, current_);
}

void ContactTracker::dropCollider(ColliderId collider) {
    auto involved = [collider](const Pair& p) {
        return p.a.collider == collider || p.b.collider == collider;
    };
    for (const Pair& p : previous_) {
        if (!involved(p)) continue;
        Pair gone = p;
        gone.pointCount = 0;
        (p.trigger ? pendingTrigger_ : pendingCollision_).push_back(makeEvent(ContactPhase::Exit, gone));
    }
    // Once its exit is queued the pair must leave this list, or endStep would emit a second exit.
    // The removal keeps the remaining pairs in sorted order.
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(), involved), previous_.end());
}

bool ContactTracker::touching(ColliderId x, ColliderId y) const {
    if (y < x) std::swap(x, y);
    return std::any_of(previous_.begin(), previous_.end(),
                       [&](const Pair& p) { return p.a.collider == x && p.b.collider == y; });
}

std::span<const ContactPoint> ContactTracker::points(const ContactEvent& event) const {
    // Trigger events and exits have a count of zero and give an empty span.
    if (event.pointCount == 0 || event.firstPoint + event.pointCount > points_.size()) return {};
    return std::span<const ContactPoint>(points_).subspan(event.firstPoint, event.pointCount);
}

ContactEvent ContactTracker::makeEvent(ContactPhase phase, const Pair& pair) {
    ContactEvent e;
    e.phase = phase;
    e.a = pair.a.collider;
    e.b = pair.b.collider;
    e.bodyA = pair.a.body;
    e.bodyB = pair.b.body;
    e.userA = pair.a.user;
    e.userB = pair.b.user;
    if (!pair.trigger) {
        e.relativeVelocity = pair.a.velocity - pair.b.velocity;
        e.firstPoint = pair.firstPoint;
        e.pointCount = pair.pointCount;
    }
    return e;
}

void ContactTracker::emit(ContactPhase phase, const Pair& pair) {
    (pair.trigger ? triggerEvents_ : collisionEvents_).push_back(makeEvent(phase, pair));
}

} // namespace hp
