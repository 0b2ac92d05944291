// A timed input script as --input reads it.
#include "FuzzInput.h"
#include "platform/app/InputScript.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    (void)hp::parseInputScript(std::string(reinterpret_cast<const char*>(data), size), "case.txt", errors);
    return 0;
}
