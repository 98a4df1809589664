// Mutated console lines, run in the real game with a mission open: each one does its work or is
// refused with an error; none crashes the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "Mutator.h"
#include "platform/core/Time.h"
#include "platform/files/DataFolder.h"
#include "platform/files/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Every line of the scripts the project ships and tests with.
std::vector<std::string> scriptLines() {
    std::vector<std::string> lines;
    const fs::path root = SNIPER_SOURCE_DIR;
    for (const fs::path& folder : {root / "tests" / "integration", root / "content" / "autoplay"}) {
        std::vector<fs::path> scripts;  // sorted: the same mutants on every file system
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().extension() == ".script") scripts.push_back(entry.path());
        std::sort(scripts.begin(), scripts.end());
        for (const fs::path& script : scripts) {
            std::istringstream text(files::TempFolder::readBytes(script));
            for (std::string line; std::getline(text, line);)
                if (!line.empty() && line[0] != '#') lines.push_back(line);
        }
    }
    return lines;
}

// Lines the loop must not run: they reach outside the game (files, the process) or legitimately
// take as long as they are asked to (a million frames is no fault).
bool outOfBounds(const std::string& line) {
    std::vector<std::string> words;
    try {
        words = app::Console::split(line);
    } catch (const std::exception&) {
        return false;  // the console refuses it itself
    }
    if (words.empty()) return false;
    const std::string& command = words[0];
    if (command == "exec" || command == "dump" || command == "quit" || command == "screenshot") return true;
    if (command == "navmesh" && words.size() > 1) return true;
    if (command == "frames" || command == "wait" || command == "waitclear" || command == "fire" ||
        command == "timescale") {
        for (std::size_t i = 1; i < words.size(); ++i) {
            char* end = nullptr;
            const double value = std::strtod(words[i].c_str(), &end);
            if (end != words[i].c_str() && std::isfinite(value) && std::abs(value) > 120.0) return true;
        }
    }
    return false;
}

TEST(ConsoleFuzz, MutatedLinesRunOrAreRefused) {
    files::TempFolder temp;
    files::DataFolder::setPath(temp / "data");
    fuzz::FuzzGame game;
    app::Console& console = game.console;

    const std::vector<std::string> seeds = scriptLines();
    ASSERT_FALSE(seeds.empty());
    std::vector<std::string> words;  // command words and argument words of the shipped scripts
    for (const std::string& line : seeds)
        for (const std::string& word : app::Console::split(line)) words.push_back(" " + word);
    fuzz::Mutator mutate(20261228, words);

    int refused = 0, ran = 0;
    for (int i = 0; i < fuzz::Mutator::runs(2000); ++i) {
        // A fresh mission now and then: the lines act on the scene they find.
        if (i % 400 == 0) {
            core::Time::setTimeScale(1.f);
            console.execute("mission " + std::to_string(1 + (i / 400) % 8));
        }
        const std::string line = mutate(seeds[static_cast<std::size_t>(i) % seeds.size()]);
        if (outOfBounds(line)) continue;
        try {
            console.execute(line);
            ++ran;
        } catch (const std::exception&) {
            ++refused;
        }
    }
    core::Time::setTimeScale(1.f);
    files::DataFolder::setPath({});
    EXPECT_GT(refused, 0);
    EXPECT_GT(ran, 0);
}

}  // namespace
