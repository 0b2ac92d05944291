#pragma once
// The enabled instances of one component class, so the render system never walks the scene.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace hp {

template <class T> class EnabledList {
  public:
    // Room for a level's lights or cameras, so one switched on mid-level takes no heap.
    EnabledList() { items_.reserve(32); }

    void add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    /// Keeps the order of the others: cameras and lights are picked by it.
    void remove(T* item) { items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end()); }
    const std::vector<T*>& items() const { return items_; }

    /// One more instance exists, enabled or not: room is kept for all of them, so one authored
    /// switched off and switched on mid-level takes no heap.
    void made() {
        if (++made_ > items_.capacity()) items_.reserve(std::max(made_, 2 * items_.capacity()));
    }
    void gone() { --made_; }

  private:
    std::vector<T*> items_;
    std::size_t made_ = 0;
};

} // namespace hp
