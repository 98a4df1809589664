// Mutated animator files: every one is either refused with errors that name the file, or loads.
// None crashes (the sanitizer preset runs the same loop).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Mutator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/files/TempFolder.h"

namespace {

TEST(AnimatorFuzz, MutatedFilesAreRefusedByNameOrLoad) {
    const std::string seed = files::TempFolder::readBytes(std::filesystem::path(SNIPER_SOURCE_DIR) / "content" /
                                                          "animators" / "soldier.json");
    ASSERT_FALSE(seed.empty());
    fuzz::Mutator mutate(20261226, {"\"states\": [", "\"duration\": ", "\"transitions\": [", "\"parameters\": [",
                                    "\"type\": \"float\"", "\"layers\": ["});
    int refused = 0;
    for (int i = 0; i < fuzz::Mutator::runs(3000); ++i) {
        const auto result = anim::AnimatorController::parse(mutate(seed), "fuzzed/soldier.json");
        if (result.controller) continue;
        ++refused;
        ASSERT_FALSE(result.errors.empty()) << "mutant " << i;
        for (const auto& e : result.errors)
            ASSERT_EQ(e.file, "fuzzed/soldier.json") << "mutant " << i << " error names no file: " << e.text();
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
