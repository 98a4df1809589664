/*
 * Registers two console commands that run the game frame by frame until a condition on named
 * objects holds. Both parse their words into the same structure and hand a condition to a shared
 * wait loop, which throws CommandError when the time is up. Time here is counted in frames of the
 * runner, not by a clock.
 */
#include "app/WatchCommands.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <sstream>
#include <vector>

#include "app/CoreCommands.h"
#include "platform/core/Ref.h"

namespace app {

namespace {

constexpr float kDefaultSeconds = 10.f;

// The whole word has to be a number: 2.5 passes, but 10s leaves a character over and so is taken
// as an object name.
bool isSeconds(const std::string& word) {
    float value = 0.f;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc{} && end == word.data() + word.size();
}

// The objects named in words 1.. and the timeout a last numeric word gives.
struct Watched {
    std::vector<core::Ref<core::GameObject>> objects;
    std::vector<std::string> names;
    float seconds = kDefaultSeconds;
};

Watched watched(core::Engine& engine, const Console::Args& a) {
    Watched w;
    std::size_t last = a.size();
    // Word 0 is the command, so more than two words are needed before the last can be a timeout.
    // In "waitshown 5" the 5 is an object, in "waitshown Light 5" it is the limit.
    if (last > 2 && isSeconds(a.word(last - 1))) {
        w.seconds = a.number(last - 1, 0.f, HeadlessRunner::kMaxSeconds);
        --last;
    }
    for (std::size_t i = 1; i < last; ++i) {
        w.names.push_back(a.name(i));
        // Names are looked up once, before the first frame; the wait then tests these same
        // references.
        w.objects.emplace_back(&CoreCommands::object(engine, w.names.back()));
    }
    return w;
}

// An empty reference counts as not shown, which also guards the dereferences that follow this
// test.
bool shownNow(const core::Ref<core::GameObject>& object) {
    return object && object->activeInHierarchy();
}

// Advances frames until `seen` holds; `what` says what was awaited when it does not.
void waitFor(HeadlessRunner& runner, float seconds, const std::function<bool()>& seen, const std::string& what) {
    // Rounded up, so a part of a frame still counts: 0.5 s at 0.2 s a frame allows 3 frames.
    const int maxFrames = static_cast<int>(std::ceil(seconds / runner.frameTime()));
    // The condition is tested before any frame runs, so one that already holds costs no time, and
    // once more after the last allowed frame.
    for (int frame = 0; !seen(); ++frame) {
        if (frame >= maxFrames) {
            std::ostringstream message;
            message << what << " after " << seconds << " s";
            throw CommandError(message.str());
        }
        runner.advanceFrames(1);
    }
}

}  // namespace

// The handlers keep references to the engine and the runner, so both must outlive the use of these
// commands.
void WatchCommands::install(Console& console, core::Engine& engine, HeadlessRunner& runner) {
    console.add("waitsame", "waitsame OBJECT OBJECT [SECONDS]",
                "advance frames until the two objects are on the screen showing the same text (10 s at most)",
                [&engine, &runner](const auto& a, auto&) {
                    const Watched w = watched(engine, a);
                    if (w.objects.size() != 2) throw CommandError("waitsame watches two objects");
                    waitFor(
                        runner, w.seconds,
                        [&] {
                            // Texts are compared only once both objects are shown; equal texts on
                            // a hidden object do not end the wait.
                            return shownNow(w.objects[0]) && shownNow(w.objects[1]) &&
                                   CoreCommands::textOf(*w.objects[0]) == CoreCommands::textOf(*w.objects[1]);
                        },
                        "'" + w.names[0] + "' and '" + w.names[1] + "' still differ");
                });
    console.add("waitshown", "waitshown OBJECT [OBJECT...] [SECONDS]",
                "advance frames until every object is on the screen (10 s at most)",
                [&engine, &runner](const auto& a, auto&) {
                    const Watched w = watched(engine, a);
                    if (w.objects.empty()) throw CommandError("waitshown watches at least one object");
                    waitFor(
                        runner, w.seconds,
                        [&] {
                            // All must be shown in the same frame; having appeared one after
                            // another is not enough.
                            for (const auto& object : w.objects)
                                if (!shownNow(object)) return false;
                            return true;
                        },
                        "not all of them are shown");
                });
}

}  // namespace app
