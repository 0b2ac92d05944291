#include "platform/runtime/TypeCast.h"

#include <gtest/gtest.h>

namespace hp {
namespace {

struct Base {
    virtual ~Base() = default;
};
struct Left : Base {
    int left = 1;
};
struct Handler {
    virtual ~Handler() = default;
    int handled = 2;
};
// The Handler part lies after the Base part: the cast must move the pointer.
struct Both : Left, Handler {};
struct Other : Base {};

// Each case asks twice: the first answer is worked out, the second remembered.
TEST(TypeCast, AnswersAsDynamicCastDoesForEveryTypeAskedAgain) {
    Left left;
    Both both;
    Other other;
    Base* objects[] = {&left, &both, &other, nullptr};
    for (int round = 0; round < 2; ++round)
        for (Base* p : objects) {
            EXPECT_EQ(typeCast<Left>(p), dynamic_cast<Left*>(p));
            EXPECT_EQ(typeCast<Handler>(p), dynamic_cast<Handler*>(p));
            EXPECT_EQ(typeCast<const Handler>(p), dynamic_cast<const Handler*>(p));
            EXPECT_EQ(typeCast<Other>(p), dynamic_cast<Other*>(p));
        }
    ASSERT_NE(typeCast<Handler>(objects[1]), nullptr);
    EXPECT_EQ(typeCast<Handler>(objects[1])->handled, 2);
}

} // namespace
} // namespace hp
