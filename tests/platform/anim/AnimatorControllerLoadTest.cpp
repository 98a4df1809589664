/*
 * Loads animator controllers from files and inline text and checks that a faulty one is refused as
 * a whole, with errors that name the file, the field and the cause. A valid base file is checked
 * first, since the broken files are copies of it with one fault each. The same faults are then
 * followed into the Animator, which must log them and go on without layers. The last test puts
 * several faults into one text to show that loading does not stop at the first.
 */
#include "AnimFixture.h"

namespace schema {
// Failures print the error as the game logs it.
void PrintTo(const ContentError& e, std::ostream* os) {
    *os << e.text();
}
}  // namespace schema

namespace animtest {
namespace {

using ::testing::Contains;
using ::testing::Field;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// One expected rejection. The pointer is a JSON Pointer with indexes from 0:
// "/layers/0/transitions/1/from/1" is the second source state of the second transition in the
// first layer. A missing field is named by the path it would have had.
struct Broken {
    const char* file;     // in fixtures/broken
    const char* pointer;  // the field the error must name ("": the whole file)
    const char* what;     // and a telling part of what it says
};

// Each file is fixtures/good.json with one thing wrong.
const Broken kBroken[] = {
    {"missing_duration", "/layers/0/states/1/duration", "required"},
    {"negative_duration", "/layers/1/states/1/duration", "must be above 0"},
    {"number_overflow", "/layers/0/states/0/duration", "number overflow"},
    {"unknown_target_state", "/layers/0/transitions/0/to", "no state named \"Sprint\" in layer \"Base\""},
    {"unknown_source_state", "/layers/0/transitions/1/from/1", "no state named \"Walk\""},
    {"unknown_condition_parameter", "/layers/0/transitions/0/conditions/0/parameter", "no parameter named \"Running\""},
    {"float_compared_for_equality", "/layers/0/transitions/0/conditions/0/equals", "\"greater\" or \"less\""},
    {"trigger_with_test", "/layers/0/transitions/1/conditions/0/equals", "trigger"},
    {"bool_without_test", "/layers/0/transitions/0/conditions/0", "needs a test"},
    {"int_not_whole", "/layers/1/transitions/0/conditions/0/equals", "whole number"},
    {"two_tests_in_one_condition", "/layers/0/transitions/0/conditions/0", "more than one test"},
    {"duplicate_state", "/layers/0/states/2/name", "already in this layer"},
    {"unknown_entry", "/layers/0/entry", "no state named \"Stand\""},
    {"transition_without_condition", "/layers/0/transitions/2", "needs a condition or an exit time"},
    {"misspelt_field", "/layers/0/states/0/durration", "unknown field"},
    {"exit_time_from_any", "/layers/0/transitions/2/exitTime", "no source state"},
    {"exit_time_past_end", "/layers/1/transitions/1/exitTime", "does not loop"},
    {"unknown_parameter_type", "/parameters/1/type", "one of: float, int, bool, trigger"},
    {"bool_default_not_bool", "/parameters/0/default", "true or false"},
    {"duplicate_parameter", "/parameters/4/name", "already declared"},
    {"speed_parameter_not_float", "/layers/0/states/1/speedParameter", "is a bool"},
    {"no_layers", "/layers", "required"},
    {"state_named_any", "/layers/1/states/0/name", "\"Any\""},
    {"not_an_object", "", "must be an object"},
    {"bad_json", "", "line 30, column"},
    {"empty", "", "line 1, column 1: bad JSON"},
};

// Turns errors into the form in which they are logged, "file: pointer: message", so that one
// substring can check all three parts.
std::vector<std::string> texts(const std::vector<schema::ContentError>& errors) {
    std::vector<std::string> out;
    for (const schema::ContentError& e : errors) out.push_back(e.text());
    return out;
}

class AnimatorControllerLoadTest : public AnimFixture {};

TEST_F(AnimatorControllerLoadTest, TheFixturesBrokenCopiesStartFromAValidController) {
    auto loaded = anim::AnimatorController::loadFile(fixturesDir() / "good.json");
    EXPECT_THAT(loaded.errors, IsEmpty());
    // An ASSERT, because the next line dereferences the controller and must not run without one.
    ASSERT_TRUE(loaded.controller);
    EXPECT_EQ(loaded.controller->layers().size(), 2u);
}

TEST_F(AnimatorControllerLoadTest, EachBrokenFileIsRejectedNamingFileAndField) {
    for (const Broken& b : kBroken) {
        SCOPED_TRACE(b.file);
        const auto path = fixturesDir() / "broken" / (std::string(b.file) + ".json");
        // A misspelt name in the table would otherwise be rejected too, for being unreadable, and
        // the failure would point at the wrong thing.
        ASSERT_TRUE(std::filesystem::exists(path));
        auto loaded = anim::AnimatorController::loadFile(path);
        EXPECT_FALSE(loaded.controller);
        // One and the same error must match file, pointer and message; further errors beside it
        // are allowed. The generic path form has forward slashes on every platform. AllOf needs no
        // using line, as it is found through the namespace of its arguments.
        EXPECT_THAT(loaded.errors, Contains(AllOf(Field(&schema::ContentError::file, path.generic_string()),
                                                  Field(&schema::ContentError::pointer, b.pointer),
                                                  Field(&schema::ContentError::message, HasSubstr(b.what)))));
    }
}

TEST_F(AnimatorControllerLoadTest, AnimatorGivenABrokenFileLogsItAndRunsEmpty) {
    for (const char* file : {"missing_duration", "bad_json", "unknown_condition_parameter"}) {
        SCOPED_TRACE(file);
        const auto path = fixturesDir() / "broken" / (std::string(file) + ".json");
        // Made anew for each file and before the load, so the count below covers this file's
        // messages only.
        LogCapture log;
        auto* animator = object(file)->addComponent<anim::Animator>();
        EXPECT_FALSE(animator->loadController(path));
        EXPECT_GE(log.count(path.generic_string()), 1u);
        EXPECT_EQ(animator->layerCount(), 0);
        // With no controller there is no "Run" or "Jump" to set. Both calls must be harmless, and
        // the value must not be remembered: getBool still answers false after the frames.
        animator->setBool("Run", true);
        animator->setTrigger("Jump");
        frames(3);
        EXPECT_FALSE(animator->getBool("Run"));
        EXPECT_EQ(animator->getCurrentStateInfo(0).name, "");
        EXPECT_FALSE(animator->isInTransition(0));
    }
}

TEST_F(AnimatorControllerLoadTest, MissingFileIsAnErrorNotACrash) {
    auto* animator = object()->addComponent<anim::Animator>();
    LogCapture log;
    EXPECT_FALSE(animator->loadController(fixturesDir() / "no_such_controller.json"));
    // An unreadable file has no field to name, so the message follows the file name directly, and
    // it is logged exactly once.
    EXPECT_EQ(log.count("no_such_controller.json: cannot read the file"), 1u);
    EXPECT_EQ(animator->layerCount(), 0);
}

TEST_F(AnimatorControllerLoadTest, EveryProblemOfAFileIsReportedInOneLoad) {
    // Three faults of different kinds in three layers: a duration of 0, a transition to a state
    // that is not there, and a string where a bool belongs.
    auto loaded = anim::AnimatorController::parse(R"({
      "parameters": [{"name": "Run", "type": "bool"}],
      "layers": [
        {"name": "Base", "states": [{"name": "Idle", "duration": 0}]},
        {"name": "Upper", "states": [{"name": "Empty", "duration": 1}],
         "transitions": [{"from": "Empty", "to": "Wave", "conditions": [{"parameter": "Run", "equals": true}]}]},
        {"name": "Face", "states": [{"name": "Blink", "duration": 1, "loop": "yes"}]}
      ]})",
                                                  "three_errors.json");
    EXPECT_FALSE(loaded.controller);
    const std::vector<std::string> errors = texts(loaded.errors);
    // Contains leaves the order of the errors open and would accept additional ones; only the
    // presence of these three is fixed.
    EXPECT_THAT(errors, Contains(HasSubstr("three_errors.json: /layers/0/states/0/duration: must be above 0")));
    EXPECT_THAT(errors, Contains(HasSubstr("three_errors.json: /layers/1/transitions/0/to: no state")));
    EXPECT_THAT(errors, Contains(HasSubstr("three_errors.json: /layers/2/states/0/loop: must be true or false")));
}

}  // namespace
}  // namespace animtest
