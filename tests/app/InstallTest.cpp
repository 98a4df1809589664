// The game installed under a prefix runs from there and reads the content installed with it, not
// the source tree it was built from.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(InstallTest, TheInstalledGameFindsItsContentBesideIt) {
    // The process id keeps runs at the same time apart, and removing the folder first clears what
    // an earlier run with that id left.
    const fs::path prefix = fs::temp_directory_path() / ("sniper-install-" + std::to_string(::getpid()));
    fs::remove_all(prefix);
    // Unspecified is CMake's name for install rules that set no component, so only those are
    // installed.
    const std::string install = "cmake --install " + std::string(SNIPER_BINARY_DIR) + " --component Unspecified" +
                                " --prefix " + prefix.string() + " > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    EXPECT_TRUE(fs::exists(prefix / "share/applications/sniper.desktop"));
    const fs::path log = prefix / "out.txt";
    // The variable is unset for the child, so a value in the tester's environment cannot decide
    // where the content is read from.
    const std::string play = "env -u SNIPER_CONTENT_DIR " + (prefix / "bin/sniper").string() +
                             " --headless --frames 30 --data-dir " + (prefix / "data").string() + " > " + log.string() +
                             " 2>&1";
    EXPECT_EQ(std::system(play.c_str()), 0);
    std::stringstream text;
    text << std::ifstream(log).rdbuf();
    EXPECT_THAT(text.str(), ::testing::HasSubstr("content from " + (prefix / "share/sniper/content").string()));
    fs::remove_all(prefix);
}

}  // namespace
