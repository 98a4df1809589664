/*
 * Checks which folder is chosen for the game's data and whether it can be created. The choice
 * depends on process-wide state, a path set through DataFolder and a few environment variables, so
 * the fixture saves and clears the variables before each test and restores them afterwards. One
 * test runs a table of settings through choose(); the others call ensure() on real temporary
 * folders, both where it can succeed and where it must fail with a message.
 */
#include "platform/files/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <optional>
#include <string>

#include "platform/files/TempFolder.h"

namespace files {
namespace {

// Entry i here belongs to saved_[i], so the two arrays must keep the same length.
constexpr std::array<const char*, 3> variables{"SNIPER_DATA_DIR", "XDG_DATA_HOME", "HOME"};

// Each test sets the environment it needs; the runner's own is put back afterwards.
class files_DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        for (size_t i = 0; i < variables.size(); ++i) {
            // Copied into a string because the pointer from getenv may not survive later changes
            // to the environment. An optional left empty means the variable was unset, which
            // differs from set but empty.
            if (const char* value = getenv(variables[i])) saved_[i] = value;
            unsetenv(variables[i]);
        }
    }
    void TearDown() override {
        // The path is static and would otherwise carry over into the next test.
        DataFolder::setPath({});
        for (size_t i = 0; i < variables.size(); ++i) {
            if (saved_[i])
                setenv(variables[i], saved_[i]->c_str(), 1);
            else
                unsetenv(variables[i]);
        }
    }
    static void set(const char* name, const char* value) {
        // A null value does nothing, so the caller must have cleared the variable first.
        if (value) setenv(name, value, 1);
    }

private:
    std::array<std::optional<std::string>, 3> saved_;
};

struct Choice {
    const char* what;
    const char* option;  // nullptr: not set
    const char* dataDir;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

TEST_F(files_DataFolder, ChoosesByPriority) {
    // XDG_DATA_HOME and HOME get a subfolder appended, while the option and SNIPER_DATA_DIR are
    // taken as they are. With nothing usable the result is an empty path.
    const Choice choices[] = {
        {"option beats everything", "/opt/game", "/env/game", "/xdg", "/home/p", "/opt/game"},
        {"environment beats XDG", nullptr, "/env/game", "/xdg", "/home/p", "/env/game"},
        {"XDG beats HOME", nullptr, nullptr, "/xdg", "/home/p", "/xdg/sniper"},
        {"HOME as the last resort", nullptr, nullptr, nullptr, "/home/p", "/home/p/.local/share/sniper"},
        {"empty settings count as unset", "", "", "", "/home/p", "/home/p/.local/share/sniper"},
        {"relative XDG_DATA_HOME is ignored", nullptr, nullptr, "relative/xdg", "/home/p",
         "/home/p/.local/share/sniper"},
        {"nothing set", nullptr, nullptr, nullptr, nullptr, ""},
    };
    for (const Choice& choice : choices) {
        SCOPED_TRACE(choice.what);
        for (const char* name : variables) unsetenv(name);
        DataFolder::setPath(choice.option ? choice.option : "");
        set("SNIPER_DATA_DIR", choice.dataDir);
        set("XDG_DATA_HOME", choice.xdgDataHome);
        set("HOME", choice.home);
        EXPECT_EQ(DataFolder::choose(), std::filesystem::path(choice.expected));
    }
}

TEST_F(files_DataFolder, EnsureCreatesMissingFolders) {
    TempFolder temp;
    auto wanted = temp / "a" / "b" / "sniper";
    DataFolder::setPath(wanted);
    std::string error;
    auto folder = DataFolder::ensure(&error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, wanted);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_TRUE(DataFolder::ensure()) << "an existing folder is fine too";
}

TEST_F(files_DataFolder, EnsureSaysWhyItCannot) {
    TempFolder temp;
    TempFolder::writeBytes(temp / "file", "not a folder");
    // Two ways to be blocked: the wanted folder is itself a file, or its parent is.
    const std::filesystem::path blocked[] = {temp / "file", temp / "file" / "sniper"};
    for (const auto& path : blocked) {
        SCOPED_TRACE(path.string());
        DataFolder::setPath(path);
        std::string error;
        EXPECT_FALSE(DataFolder::ensure(&error));
        EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    }

    DataFolder::setPath({});
    std::string error;
    EXPECT_FALSE(DataFolder::ensure(&error)) << "no option, no environment, no HOME";
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace files
