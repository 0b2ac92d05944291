#pragma once
// Reads JSON text for every content reader (scenes, templates, controllers, game.json, content
// packages, input scripts) with the same limits: any failure, not only a syntax error, becomes
// one line, and nesting deep enough to exhaust the stack of the recursive readers is refused.
#include <istream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace hp {

/// Deeper than any scene needs (objects, children and fields nest a few dozen levels at most).
inline constexpr int kMaxJsonDepth = 256;

/// The parsed text, or nothing with `problem` set to one line (no library tag, no newline).
inline std::optional<nlohmann::json> parseJsonText(std::string_view text, std::string& problem,
                                                   bool comments = true) {
    struct TooDeep : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    const nlohmann::json::parser_callback_t limit = [](int depth, nlohmann::json::parse_event_t,
                                                       nlohmann::json&) {
        if (depth > kMaxJsonDepth)
            throw TooDeep("nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end(), limit, true, comments);
    } catch (const TooDeep& e) {
        problem = e.what();
    } catch (const nlohmann::json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest names the place.
        problem = e.what();
        if (auto close = problem.find("] "); problem.rfind("[json.", 0) == 0 && close != std::string::npos)
            problem = problem.substr(close + 2);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    for (char& c : problem)
        if (c == '\n' || c == '\r') c = ' ';
    return std::nullopt;
}

inline std::optional<nlohmann::json> parseJsonStream(std::istream& in, std::string& problem, bool comments = true) {
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parseJsonText(text, problem, comments);
}

} // namespace hp
