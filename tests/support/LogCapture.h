/*
 * The constructor keeps the current default logger and the destructor puts it back, so nested
 * captures must end in reverse order. In between, text() and lines() copy what has arrived so far.
 */
#pragma once
// Routes spdlog's default logger into a string for the life of the object, one message a line.
#include <memory>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sstream>
#include <string>
#include <vector>

namespace hp::test {

class LogCapture {
  public:
    LogCapture() : previous_(spdlog::default_logger()) {
        // The sink refers to stream_ and takes no lock, so logging and reading belong on one
        // thread.
        auto logger = std::make_shared<spdlog::logger>(
            "capture", std::make_shared<spdlog::sinks::ostream_sink_st>(stream_));
        logger->set_pattern("%v");
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(std::move(logger));
    }
    ~LogCapture() { spdlog::set_default_logger(previous_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        // A message containing a newline comes out as several entries.
        std::vector<std::string> out;
        std::istringstream in(stream_.str());
        for (std::string line; std::getline(in, line);) {
            out.push_back(line);
        }
        return out;
    }
    std::string text() const { return stream_.str(); }

  private:
    std::ostringstream stream_;
    std::shared_ptr<spdlog::logger> previous_;
};

} // namespace hp::test
