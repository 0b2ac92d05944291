#pragma once
// A notification with no arguments: handlers run in the order they were added; raising it with
// none does nothing.
#include <functional>
#include <vector>

namespace hp {

class OnVideoSuccessReward {
  public:
    void add(std::function<void()> handler) { handlers_.push_back(std::move(handler)); }
    OnVideoSuccessReward& operator+=(std::function<void()> handler) {
        add(std::move(handler));
        return *this;
    }
    void raise() const {
        const auto handlers = handlers_; // a handler may add another
        for (const auto& h : handlers)
            h();
    }
    void clear() { handlers_.clear(); }
    std::size_t size() const { return handlers_.size(); }

  private:
    std::vector<std::function<void()>> handlers_;
};

} // namespace hp
