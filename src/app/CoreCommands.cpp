/*
 * Turns console lines into calls on the engine, the headless runner and the preference store.
 * Installing hands the console one handler per command; a handler reads its arguments by position,
 * acts, and writes any answer to the output stream. A failure found here is thrown as
 * CommandError, which is also how an expectation stops a script. The printing commands and
 * "expect" share the same lookups, so a script checks the very state a person would see printed.
 * Text readers sit in one process-wide list and must be added before a command asks for a text.
 */
#include "app/CoreCommands.h"

#include <charconv>
#include <limits>

#include "app/FileWriter.h"
#include "app/SceneDump.h"
#include "app/ValueCheck.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/prefs/PreferenceStore.h"

namespace app {

// A local static is built on the first call, so a reader can be added from another file's static
// initialiser whatever the initialisation order.
std::vector<CoreCommands::TextReader>& CoreCommands::textReaders() {
    static std::vector<TextReader> readers;
    return readers;
}

void CoreCommands::addTextReader(TextReader reader) {
    textReaders().push_back(std::move(reader));
}

// The active scene is searched first, so a name found in both scenes means the active scene's
// object. The reference is borrowed from the scene: the handlers look the name up again on each
// run and do not keep it.
core::GameObject& CoreCommands::object(core::Engine& engine, const std::string& name) {
    if (core::GameObject* o = engine.activeScene().findIncludingInactive(name)) return *o;
    if (core::GameObject* o = engine.persistentScene().findIncludingInactive(name)) return *o;
    throw CommandError("no object named '" + name + "'");
}

std::string CoreCommands::textOf(core::GameObject& object) {
    // Readers are asked in the order they were added and the first answer wins, even an empty
    // text. A reader returns nullopt to pass the object on; with no readers added this goes
    // straight to the throw.
    for (const auto& reader : textReaders())
        if (auto text = reader(object)) return *text;
    throw CommandError("'" + object.name + "' shows no text");
}

namespace {

// The whole word must be an int: "12" and "-1" pass, while "12a", "+1", an empty word and a number
// too large for int do not.
bool isIndex(const std::string& word) {
    int value = 0;
    auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    return ec == std::errc{} && end == word.data() + word.size();
}

// Chosen by the KIND word of a line through kindOf; "string" and "text" both mean Text.
enum class Kind { Int, Float, Text };

// The time scale goes from paused to fast-forward.
constexpr float kMaxTimeScale = 100.f;

// A stored number may be any int, or any finite float.
int prefInt(const Console::Args& a, std::size_t i) {
    return a.integer(i, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}
float prefFloat(const Console::Args& a, std::size_t i) {
    // lowest() is the most negative float; min() would be the smallest positive one and shut out
    // zero and negatives.
    return a.number(i, std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

Kind kindOf(const std::string& word) {
    if (word == "int") return Kind::Int;
    if (word == "float") return Kind::Float;
    if (word == "string" || word == "text") return Kind::Text;
    throw CommandError("'" + word + "' is not int, float or string");
}

// The three numbers are argument positions, not values. In "pref get int Dollars 0" the kind is at
// 2, the key at 3 and the default at 4. Without a default argument, the store is given 0 or an
// empty text to fall back on.
std::string readPref(const Console::Args& a, std::size_t kindAt, std::size_t keyAt, std::size_t defaultAt) {
    auto& store = prefs::PreferenceStore::instance();
    const std::string& key = a.name(keyAt);
    switch (kindOf(a.word(kindAt))) {
        case Kind::Int:
            return std::to_string(store.getInt(key, a.has(defaultAt) ? prefInt(a, defaultAt) : 0));
        case Kind::Float: {
            const float v = store.getFloat(key, a.has(defaultAt) ? prefFloat(a, defaultAt) : 0.f);
            // JSON writes the float widened to double: 1 reads "1.0" and 0.5 reads "0.5". "expect
            // pref float" compares with this text, so the expected value must be spelled the same
            // way.
            nlohmann::json j = v;
            return j.dump();
        }
        case Kind::Text:
            return store.getString(key, a.has(defaultAt) ? a.word(defaultAt) : std::string());
    }
    // Not reached for the three kinds, which return above; it gives the function a value on every
    // path.
    return {};
}

// Compares text exactly, so case, spaces and number spelling count.
void expectEqual(const std::string& what, const std::string& actual, const std::string& expected) {
    if (actual != expected) throw CommandError("expected " + what + " to be '" + expected + "', got '" + actual + "'");
}

}  // namespace

// The handlers hold engine and runner by reference, so both must outlive the console's use of
// them. Arguments count from 1, the first word after the command.
void CoreCommands::install(Console& console, core::Engine& engine, HeadlessRunner& runner) {
    console.add("load", "load SCENE|INDEX", "load a scene by name or build index", [&engine](const auto& a, auto& o) {
        const std::string& target = a.name(1);
        // "load 1" takes the build index overload and "load MainMenu" the name overload. A scene
        // whose name is itself an int can therefore be loaded by index only.
        const bool ok = isIndex(target) ? engine.loadScene(a.integer(1, 0, std::numeric_limits<int>::max()))
                                        : engine.loadScene(target);
        if (!ok) throw CommandError("no scene '" + target + "'");
        o << "loaded " << engine.activeScene().name() << "\n";
    });
    console.add("frames", "frames N", "advance N frames",
                [&runner](const auto& a, auto&) { runner.advanceFrames(a.integer(1, 0, HeadlessRunner::kMaxFrames)); });
    console.add("wait", "wait SECONDS", "advance time by whole frames", [&runner](const auto& a, auto&) {
        runner.advanceSeconds(a.number(1, 0.f, HeadlessRunner::kMaxSeconds));
    });
    console.add("timescale", "timescale X", "set the time scale",
                [](const auto& a, auto&) { core::Time::setTimeScale(a.number(1, 0.f, kMaxTimeScale)); });
    console.add("seed", "seed N", "seed the random generator", [](const auto& a, auto&) {
        // The lower bound of 0 matters for the cast: a negative int would wrap to a huge unsigned
        // seed.
        core::Random::seed(static_cast<std::uint64_t>(a.integer(1, 0, std::numeric_limits<int>::max())));
    });
    console.add("pref", "pref get KIND KEY [DEFAULT] | pref set KIND KEY VALUE | pref has KEY | pref delete-all",
                "read and write the preference store (KIND: int, float, string)", [](const auto& a, auto& o) {
                    auto& store = prefs::PreferenceStore::instance();
                    const std::string& verb = a.word(1);
                    if (verb == "get") {
                        o << a.word(3) << " = " << readPref(a, 2, 3, 4) << "\n";
                    } else if (verb == "set") {
                        const std::string& key = a.name(3);
                        bool ok = false;
                        switch (kindOf(a.word(2))) {
                            case Kind::Int:
                                ok = store.setInt(key, prefInt(a, 4));
                                break;
                            case Kind::Float:
                                ok = store.setFloat(key, prefFloat(a, 4));
                                break;
                            case Kind::Text:
                                ok = store.setString(key, a.word(4));
                                break;
                        }
                        // The three setters report success through the same flag, so a refused
                        // write fails the line instead of passing silently.
                        if (!ok) throw CommandError("the preference store refused the write");
                    } else if (verb == "has") {
                        const std::string& key = a.name(2);
                        o << key << (store.hasKey(key) ? " exists" : " is absent") << "\n";
                    } else if (verb == "delete-all") {
                        store.deleteAll();
                    } else {
                        throw CommandError("unknown pref verb '" + verb + "'");
                    }
                });
    console.add("active", "active OBJECT", "print whether an object is active", [&engine](const auto& a, auto& o) {
        // Inactive objects are found too, so a hidden one prints "active=false" rather than
        // failing as unknown.
        core::GameObject& obj = object(engine, a.word(1));
        o << obj.name << " active=" << (obj.activeInHierarchy() ? "true" : "false") << "\n";
    });
    console.add("text", "text OBJECT", "print the text an object shows",
                [&engine](const auto& a, auto& o) { o << textOf(object(engine, a.word(1))) << "\n"; });
    console.add("dump", "dump [FILE]", "print (or write) a JSON dump of the running game",
                [&engine](const auto& a, auto& o) {
                    const std::string json = SceneDump::capture(engine).dump(2);
                    if (a.has(1)) {
                        // The writer returns an error only on failure. With a file named, nothing
                        // is printed.
                        if (auto error = FileWriter::write(a.name(1), json + "\n")) throw CommandError(*error);
                    } else {
                        o << json << "\n";
                    }
                });
    console.add("expect",
                "expect active OBJ BOOL | text OBJ TEXT | pref KIND KEY VALUE | scene NAME | dump PTR [OP] JSON",
                "fail the script unless the game is in this state", [&engine](const auto& a, auto&) {
                    // The word after "expect" picks the check, and its operands start at 2. A
                    // check that holds prints nothing.
                    const std::string& what = a.word(1);
                    if (what == "active") {
                        core::GameObject& obj = object(engine, a.word(2));
                        // The flag is turned back into "true" or "false", so both sides are
                        // compared in one spelling.
                        expectEqual(obj.name + " active", obj.activeInHierarchy() ? "true" : "false",
                                    a.flag(3) ? "true" : "false");
                    } else if (what == "text") {
                        expectEqual("text of " + a.word(2), textOf(object(engine, a.word(2))), a.word(3));
                    } else if (what == "pref") {
                        // Position 99 lies far past the end of a normal line, so no default is
                        // read from it. Position 4 holds the expected value here, and reading that
                        // as the default would let a missing key pass.
                        expectEqual("preference " + a.word(3), readPref(a, 2, 3, 99), a.word(4));
                    } else if (what == "scene") {
                        expectEqual("scene", engine.activeScene().name(), a.word(2));
                    } else if (what == "dump") {
                        const nlohmann::json dump = SceneDump::capture(engine);
                        const nlohmann::json::json_pointer pointer(a.word(2));
                        // Checked first because at() on an absent path throws the JSON library's
                        // own exception, not a CommandError.
                        if (!dump.contains(pointer)) throw CommandError("the dump has no " + a.word(2));
                        // The check is read from position 3 on: in "expect dump /mission/health <
                        // 100" that is "<" followed by 100.
                        ValueCheck::fromArgs(a, 3).require(a.word(2), dump.at(pointer));
                    } else {
                        throw CommandError("unknown expectation '" + what + "'");
                    }
                });
}

}  // namespace app
