#pragma once
// What a set piece's load check found wrong with its authored values, gathered so that one line
// reports all of them.
#include "platform/runtime/GameObject.h"

#include <string>
#include <string_view>
#include <vector>

namespace hp {

/// Problems found by a component's load check, joined into one line ("" when there are none).
class LoadProblems {
  public:
    /// `field` is not set.
    LoadProblems& required(std::string_view field, bool set);
    /// `field` holds something other than "x", "y" or "z".
    LoadProblems& axis(std::string_view field, const std::string& key);
    /// No object of this name exists in the scene being loaded.
    LoadProblems& named(const GameObject& self, std::string_view name);
    LoadProblems& add(std::string problem);
    std::string line() const;

  private:
    std::vector<std::string> problems_;
};

/// "x", "y" or "z": the keys an axis field may hold.
bool isAxisKey(std::string_view key);

} // namespace hp
