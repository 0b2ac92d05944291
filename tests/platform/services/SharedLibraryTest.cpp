/*
 * Checks SharedLibrary with the system's math library and with names that do not exist. The
 * constructor tries the names in order and keeps the first that loads, and take() then fills a
 * typed function pointer.
 */
#include "platform/services/SharedLibrary.h"

#include <gtest/gtest.h>

namespace hp {
namespace {

TEST(SharedLibrary, OpensTheFirstThatLoadsAndNamesWhatIsMissing) {
    struct Case {
        std::initializer_list<const char*> names;
        bool loads;
        const char* errorHas; // nullptr: no error
    };
    const Case cases[] = {
        {{"libhp-missing.so.1"}, false, "libhp-missing.so.1"},
        {{"libhp-missing.so.1", "libhp-missing.so.2"}, false, "libhp-missing.so.2"},
        {{"libhp-missing.so.1", "libm.so.6"}, true, nullptr},
    };
    for (const Case& c : cases) {
        SharedLibrary lib(c.names);
        SCOPED_TRACE(*c.names.begin());
        EXPECT_EQ(lib.loaded(), c.loads);
        if (c.errorHas) {
            // When nothing loads, the error names the last candidate tried, .so.2 in the second
            // case.
            EXPECT_NE(lib.error().find(c.errorHas), std::string::npos) << lib.error();
            EXPECT_EQ(lib.error().find('\n'), std::string::npos);
        }
        double (*cosine)(double) = nullptr;
        // take() may be called without a loaded library; it then returns false.
        EXPECT_EQ(lib.take(cosine, "cos"), c.loads);
        if (c.loads) {
            EXPECT_DOUBLE_EQ(cosine(0.0), 1.0);
        }
    }
}

// The library loads here, so the failure is the function's alone: the pointer stays null and
// error() names the function.
TEST(SharedLibrary, ALackingFunctionIsNamed) {
    SharedLibrary lib({"libm.so.6"});
    void (*missing)() = nullptr;
    EXPECT_FALSE(lib.take(missing, "hp_no_such_function"));
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(lib.error().find("hp_no_such_function"), std::string::npos) << lib.error();
}

} // namespace
} // namespace hp
