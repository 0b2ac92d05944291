#pragma once
// The game's log: one line per message, to stderr and optionally a rotating file.
// Diagnostic lines the game prints are written exactly as given (no prefix in the message).
#include <functional>
#include <memory>
#include <spdlog/spdlog.h>
#include <string>
#include <string_view>
#include <vector>

namespace hp {

/// The process-wide logger ("harbor-pilot").
spdlog::logger& log();

/// Adds a rotating log file (5 files of 1 MB).
void logToFile(const std::string& path);

/// Collects every line written while it lives (tests read what the game said).
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const;
    bool contains(std::string_view text) const; ///< any line containing text
    int count(std::string_view text) const;     ///< lines exactly equal to text
    void clear();

  private:
    struct Sink;
    std::shared_ptr<Sink> sink_;
};

} // namespace hp
