/*
 * Builds the process-wide logger on first use and lets further sinks join it. Each message goes to
 * stderr, to a file once logToFile has succeeded, and to every LogCapture alive at that moment. A
 * capture adds its sink on construction and removes it on destruction, so it sees only messages
 * that pass the logger's level.
 */
#include "platform/runtime/Log.h"

#include <mutex>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

namespace hp {

namespace {
std::shared_ptr<spdlog::logger> makeLogger() {
    auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
    console->set_pattern("%^[%l]%$ %v");
    auto logger = std::make_shared<spdlog::logger>("harbor-pilot", console);
    logger->set_level(spdlog::level::debug);
    // The environment overrides the debug default; from_str returns off for a name it does not
    // know.
    if (const char* level = std::getenv("HARBOR_LOG_LEVEL"))
        logger->set_level(spdlog::level::from_str(level));
    // Warnings and worse are flushed at once, so they are not left in a buffer if the process
    // dies.
    logger->flush_on(spdlog::level::warn);
    // Modules below the runtime (store, services) log through spdlog's default logger.
    spdlog::set_default_logger(logger);
    return logger;
}
} // namespace

spdlog::logger& log() {
    static std::shared_ptr<spdlog::logger> logger = makeLogger();
    return *logger;
}

void logToFile(const std::string& path) {
    auto file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(path, 1 << 20, 5);
    // The sink is tried out before it joins the logger, so a file that throws here is never added.
    file->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
    // A file that opens but takes nothing (a full disk, /dev/full) throws here, not silently later.
    file->log(spdlog::details::log_msg("harbor-pilot", spdlog::level::info, "log opened"));
    file->flush();
    log().sinks().push_back(file);
}

struct LogCapture::Sink : spdlog::sinks::base_sink<std::mutex> {
    std::vector<std::string> lines;
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is the bare message without pattern or level, which is what lets count
        // compare whole lines. It is copied because the view does not outlive the call.
        lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    log().sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = log().sinks();
    // Matches by pointer, so other captures and the file sink stay in place.
    std::erase(sinks, std::static_pointer_cast<spdlog::sinks::sink>(sink_));
}

const std::vector<std::string>& LogCapture::lines() const {
    return sink_->lines;
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : sink_->lines)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const auto& l : sink_->lines)
        n += (l == text);
    return n;
}

void LogCapture::clear() {
    sink_->lines.clear();
}

} // namespace hp
