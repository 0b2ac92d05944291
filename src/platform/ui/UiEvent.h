#pragma once
// An interface event (a click, a value change): the authored calls of the scene, then the
// listeners that code added, in the order they were added.
#include "platform/ui/UiCall.h"

#include <functional>
#include <vector>

namespace hp {

class UiEvent {
  public:
    using Listener = std::function<void(float)>;

    /// Listeners get the event's value (0 for a click).
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    std::vector<UiCall>& calls() { return calls_; }
    const std::vector<UiCall>& calls() const { return calls_; }

    /// `owner` names the widget in log lines; `dynamic` goes to calls without a fixed argument.
    void invoke(const GameObject& owner, const MethodArg& dynamic, float value) const;

  private:
    friend void decodeValue(const Json& j, UiEvent& out, LoadContext& ctx);
    std::vector<UiCall> calls_;
    std::vector<Listener> listeners_;
};

/// Scene-file codec: an array of calls.
void decodeValue(const Json& j, UiEvent& out, LoadContext& ctx);

} // namespace hp
