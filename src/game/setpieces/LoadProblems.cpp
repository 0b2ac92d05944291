/*
 * Gathers load-time complaints as text and joins them into one line. The test methods append only
 * on failure and return the object, so a component's check() can chain them, or add cases of its
 * own, before it ends with line(). Problems keep the order in which they were found.
 */
#include "game/setpieces/LoadProblems.h"

#include "platform/runtime/Engine.h"

namespace hp {

// The tween facility reads parameter names in any case, so "X" works as well as "x".
bool isAxisKey(std::string_view key) {
    if (key.size() != 1) return false;
    // Setting bit 0x20 makes an ASCII capital lower case: 'X' (0x58) becomes 'x' (0x78).
    const char c = static_cast<char>(key[0] | 0x20);
    return c == 'x' || c == 'y' || c == 'z';
}

LoadProblems& LoadProblems::required(std::string_view field, bool set) {
    if (!set) problems_.push_back(std::string(field) + ": not set");
    return *this;
}

LoadProblems& LoadProblems::axis(std::string_view field, const std::string& key) {
    if (!isAxisKey(key))
        problems_.push_back(std::string(field) + ": must be \"x\", \"y\" or \"z\", not \"" + key + "\"");
    return *this;
}

LoadProblems& LoadProblems::named(const GameObject& self, std::string_view name) {
    if (!self.engine().findAny(name))
        problems_.push_back("needs an object named \"" + std::string(name) + "\"");
    return *this;
}

LoadProblems& LoadProblems::add(std::string problem) {
    problems_.push_back(std::move(problem));
    return *this;
}

std::string LoadProblems::line() const {
    std::string out;
    for (const std::string& p : problems_) {
        if (!out.empty()) out += "; ";
        out += p;
    }
    return out;
}

} // namespace hp
