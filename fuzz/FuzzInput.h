#pragma once
// What every harness shares: the fuzzer's bytes as a file some reader opens, in a folder of the
// harness's own that is emptied before each input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace hp::fuzz {

inline const std::filesystem::path& scratch() {
    // Never destroyed, so the clean-up at exit can still name it.
    static const std::filesystem::path* dir = [] {
        auto* d = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                            ("hp-fuzz-" + std::to_string(getpid())));
        std::filesystem::create_directories(*d);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch(), ec);
        });
        return d;
    }();
    return *dir;
}

/// Empties the scratch folder and writes `data` to `name` inside it.
inline std::filesystem::path writeInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratch(), ec))
        std::filesystem::remove_all(entry.path(), ec);
    const auto file = scratch() / name;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

/// Quiets the log: a fuzzer's inputs are wrong on purpose, and one line each would drown it.
void quietLog();

} // namespace hp::fuzz
