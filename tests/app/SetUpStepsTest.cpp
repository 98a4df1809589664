/*
 * Checks that queued steps run one per runNext() call in the order added, and that runAll()
 * finishes the rest.
 */
#include "app/SetUpSteps.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(SetUpStepsTest, OneStepAFrameInOrderAndAFailedStepDoesNotStopTheRest) {
    app::SetUpSteps steps;
    std::string ran;
    steps.add("a", [&] { ran += 'a'; });
    steps.add("broken", [&] {
        ran += 'b';
        throw std::runtime_error("the driver refused it");
    });
    steps.add("c", [&] { ran += 'c'; });
    EXPECT_TRUE(steps.runNext());
    EXPECT_EQ(ran, "a");
    EXPECT_EQ(steps.left(), 2u);
    // The step's exception stays inside runNext(), and the step still counts as run.
    EXPECT_TRUE(steps.runNext());
    EXPECT_EQ(ran, "ab");
    steps.runAll();
    EXPECT_EQ(ran, "abc");
    EXPECT_TRUE(steps.done());
    EXPECT_FALSE(steps.runNext());
}

}  // namespace
