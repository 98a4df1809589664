#pragma once
// Where the shipped missions and the test fixtures live.
#include <filesystem>

namespace content_test {

inline std::filesystem::path shippedMissions() {
    return std::filesystem::path(SNIPER_SOURCE_DIR) / "content/missions";
}
inline std::filesystem::path fixtures() {
    return std::filesystem::path(SNIPER_SOURCE_DIR) / "tests/content/fixtures";
}

}  // namespace content_test
