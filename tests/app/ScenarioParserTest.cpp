/*
 * Exercises the scenario text parser through its two entry points. ParseLine takes one line with
 * its number and gives back an optional command and an optional error, while Parse takes a whole
 * text, returns the commands and adds the failures to a list owned by the caller. Refused lines
 * sit in a table run by one parameterized test that looks for a fragment of the error. The plain
 * tests after it read the fields of accepted commands and their conditions, and the last one
 * follows line numbers across a text that mixes good and bad lines.
 */
#include <gtest/gtest.h>

#include "app/ScenarioParser.h"

namespace {

using app::CommandKind;
using app::Condition;
using app::ScenarioParser;

// Both pointers refer to string literals, so copying the struct as a test parameter is cheap and
// leaves nothing dangling.
struct BadLine {
    const char* line;
    const char* message;  // a fragment of the error
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

// A refusal has two sides that are checked separately: no command may come back, and a reason
// must. The line number 7 is passed only because ParseLine needs one; nothing here reads it back.
TEST_P(BadLines, AreRejectedWithAReason) {
    auto result = ScenarioParser::ParseLine(GetParam().line, 7);
    // The generated test name ends in an index by default, so the line itself is streamed into the
    // failure to show which case broke.
    ASSERT_FALSE(result.command.has_value()) << GetParam().line;
    // This has to be an ASSERT, because the next statement dereferences the error and doing that
    // on an empty optional is undefined.
    ASSERT_TRUE(result.error.has_value()) << GetParam().line;
    EXPECT_NE(result.error->find(GetParam().message), std::string::npos)
        << "line: " << GetParam().line << "\nerror: " << *result.error;
}

// The order of the table sets the index in each test name, so a case inserted in the middle
// renumbers those after it. The number cases pin down which reason wins. 99999999999 is above the
// 32-bit int limit of 2147483647. 1e400 does not fit a double, so it is "not a number", whereas
// 1e10 is readable and therefore "out of range". 1e308 fits a double but not a float, whose
// largest value is about 3.4e38. The word nan is refused for both wait and axis.
INSTANTIATE_TEST_SUITE_P(
    Table, BadLines,
    ::testing::Values(
        BadLine{"jump 3", "unknown command \"jump\""}, BadLine{"wiat 2", "did you mean \"wait\"?"},
        BadLine{"\"load\" GamePlay", "never quoted"}, BadLine{"seed", "seed needs a number N"},
        BadLine{"seed -4", "\"-4\" is not a whole number"},
        BadLine{"pref bool Sound 1", "the type must be int, float or string"},
        BadLine{"pref int COINS many", "\"many\" is not an int"},
        BadLine{"pref int COINS 99999999999", "is not an int"},
        BadLine{"pref float Volume loud", "is not a float"},
        BadLine{"pref string Name", "pref needs a VALUE"}, BadLine{"load", "load needs a SCENE"},
        BadLine{"load GamePlay now", "unexpected \"now\""}, BadLine{"wait", "wait needs SECONDS"},
        BadLine{"wait soon", "\"soon\" is not a number of seconds"},
        BadLine{"wait -1", "must not be negative"}, BadLine{"wait nan", "is not a number"},
        BadLine{"wait 1e10", "1e10 is out of range"},
        BadLine{"wait 9223372036.8", "9223372036.8 is out of range"},
        BadLine{"wait inf", "is not a number"}, BadLine{"wait 1e400", "is not a number"},
        BadLine{"wait-until scene GamePlay timeout 1e300", "1e300 is out of range"},
        BadLine{"walk-to Car timeout 1e19", "1e19 is out of range"},
        BadLine{"pref float Volume 1e308", "1e308 is out of the range of a float"},
        BadLine{"axis Horizontal nan", "is not a number (or clear)"},
        BadLine{"wait-frames 1.5", "not a whole number of frames"},
        BadLine{"wait-until", "wait-until needs a CONDITION"},
        BadLine{"wait-until scene GamePlay timeout", "timeout needs SECONDS"},
        BadLine{"wait-until scene GamePlay timeout later", "is not a number of seconds"},
        BadLine{"mark here", "unexpected \"here\""}, BadLine{"tap", "tap needs an object PATH"},
        BadLine{"tap \"\"", "the object path is empty"},
        BadLine{"key push space", "expected down, up or tap"},
        BadLine{"key down spacebar", "\"spacebar\" is not a key name"},
        BadLine{"axis Horizontal", "axis needs a VALUE"},
        BadLine{"axis Horizontal full", "is not a number (or clear)"},
        BadLine{"walk-to Car speed 3", "unexpected \"speed\""},
        BadLine{"walk-to Car radius", "needs a RADIUS"},
        BadLine{"drive-to Portal radius 0", "radius must be above 0"},
        BadLine{"walk-to Car through", "unexpected \"through\" (options: radius R, timeout T)"},
        BadLine{"expect height Car above 3", "\"above\" is not an operator"},
        BadLine{"expect height Car > \"3\"", "expected a number of metres"},
        BadLine{"expect distance Car 3", "distance needs an operator"},
        BadLine{"expect distance Car Boat near 3", "\"near\" is not an operator"},
        BadLine{"expect distance Car Boat < far", "expected a number of metres"},
        BadLine{"expect animator Dog Speed = 1", "\"=\" is not an operator"},
        BadLine{"expect animator Dog Speed == fast", "expected a number, true or false"},
        BadLine{"expect skybox", "skybox needs a skybox material NAME"},
        BadLine{"drive-to Wall speed 0", "speed must be above 0"},
        BadLine{"pointer 10", "pointer needs Y"}, BadLine{"pointer left 10", "is not a number of pixels"},
        BadLine{"pointer up now", "unexpected \"now\""},
        BadLine{"drag 1 2 3", "drag needs Y2"}, BadLine{"drag 1 2 3 4 seconds 0", "seconds must be above 0"},
        BadLine{"drag 1 2 3 4 over Area", "options: seconds S, on PATH"},
        BadLine{"restart now", "unexpected \"now\""},
        BadLine{"expect camera Cam zoom > 3", "expected fov or yaw"},
        BadLine{"expect alpha Canvas == clear", "expected a number"},
        BadLine{"expect fill Bar", "fill needs an operator"},
        BadLine{"expect count TrafficCar >= many", "expected a NUMBER of objects"},
        BadLine{"expect count TrafficCar >= 6 near 50", "expected within METRES"},
        BadLine{"expect count TrafficCar >= 6 within 0", "within needs a positive distance"},
        BadLine{"expect gone", "gone needs an object PATH"},
        BadLine{"expect speed fast 40", "\"fast\" is not an operator"},
        BadLine{"expect speed >= fast", "expected a number of km/h"},
        BadLine{"expect sound HUD/Horn loud", "expected playing or stopped"},
        BadLine{"network maybe", "expected on or off"}, BadLine{"pause now", "unexpected \"now\""},
        BadLine{"expect", "expect needs a CONDITION"},
        BadLine{"expect colour HUD red", "unknown condition \"colour\""},
        BadLine{"expect actve HUD", "did you mean \"active\"?"},
        BadLine{"expect active", "active needs an object PATH"},
        BadLine{"expect active HUD Panel", "unexpected \"Panel\""},
        BadLine{"expect text HUD/Coins = \"3\"", "expected == or !="},
        BadLine{"expect text HUD/Coins ==", "the expected text"},
        BadLine{"expect pref COINS ~ 3", "is not an operator"},
        BadLine{"expect pref COINS >= many", ">= needs a number"},
        BadLine{"expect event adjust Start", "\"adjust\" is not a service"},
        BadLine{"expect event ga", "an event NAME"},
        BadLine{"expect event custom Start level", "expected KEY=VALUE"},
        BadLine{"expect no-event firebase Start =3", "expected KEY=VALUE"},
        BadLine{"expect log \"\"", "the text is empty"},
        BadLine{"expect scene", "scene needs a scene NAME"},
        BadLine{"expect mode", "mode needs a PLAYERSTATUS"},
        BadLine{"tap \"HUD/Open", "quoted text is not closed"},
        BadLine{"tap \"HUD\\n\"", "unknown escape"},
        BadLine{"tap \"HUD\"x", "followed by a blank"}));

// There is a third outcome besides command and error: neither. A caller must therefore not take a
// missing command for a failure, or blank lines and comments would count as mistakes.
TEST(ScenarioParser, BlankAndCommentLinesGiveNothing) {
    for (const char* line : {"", "   ", "\t", "# a comment", "   # indented comment"}) {
        auto result = ScenarioParser::ParseLine(line, 1);
        EXPECT_FALSE(result.command.has_value()) << line;
        EXPECT_FALSE(result.error.has_value()) << line;
    }
}

TEST(ScenarioParser, CommandsKeepTheirArguments) {
    // The target and value are expected without their quotes, while source keeps the quotes as
    // typed but drops the trailing comment and the two blanks before it.
    auto pref =
        ScenarioParser::ParseLine("pref string \"Player Name\" \"Ana Lu\"  # who plays", 3).command;
    ASSERT_TRUE(pref);
    EXPECT_EQ(pref->kind, CommandKind::Pref);
    EXPECT_EQ(pref->prefType, app::PrefType::String);
    EXPECT_EQ(pref->target, "Player Name");
    EXPECT_EQ(pref->value.text, "Ana Lu");
    EXPECT_EQ(pref->source, "pref string \"Player Name\" \"Ana Lu\"");
    EXPECT_EQ(pref->line, 3);

    // Options may come in either order: timeout stands before radius here, and both numbers must
    // still land in their own fields.
    auto walk = ScenarioParser::ParseLine("walk-to World/Car timeout 9 radius 1.5", 1).command;
    ASSERT_TRUE(walk);
    EXPECT_EQ(walk->target, "World/Car");
    EXPECT_DOUBLE_EQ(walk->radius, 1.5);
    EXPECT_DOUBLE_EQ(walk->timeout, 9);
    // With no options given, the radius and timeout come from the parser's own constants, so the
    // test follows along when those are tuned.
    auto drive = ScenarioParser::ParseLine("drive-to Portal", 1).command;
    ASSERT_TRUE(drive);
    EXPECT_DOUBLE_EQ(drive->radius, ScenarioParser::kDriveRadius);
    EXPECT_DOUBLE_EQ(drive->timeout, ScenarioParser::kDriveTimeout);
    EXPECT_FALSE(drive->through);
    // The word through is a bare flag, so the word after it is read as the next option. It belongs
    // to drive-to; the table above has walk-to refusing it.
    auto waypoint = ScenarioParser::ParseLine("drive-to Gate through radius 3", 1).command;
    ASSERT_TRUE(waypoint);
    EXPECT_TRUE(waypoint->through);
    EXPECT_DOUBLE_EQ(waypoint->radius, 3);

    // Quotes make the two words one key name. The lookup must see it without them, as "left
    // shift".
    auto key = ScenarioParser::ParseLine("key down \"left shift\"", 1).command;
    ASSERT_TRUE(key);
    EXPECT_EQ(key->keyAction, app::KeyAction::Down);
    EXPECT_EQ(key->target, "left shift");

    // The word clear stands where a number would and is reported by on being false.
    auto axis = ScenarioParser::ParseLine("axis Vertical clear", 1).command;
    ASSERT_TRUE(axis);
    EXPECT_FALSE(axis->on);

    // The first # is inside quotes and is part of the text; the second is outside and starts a
    // comment. Cutting at the first # would leave a quote unclosed and lose the command.
    auto comment =
        ScenarioParser::ParseLine("expect text HUD/Title == \"# not a comment\" # but this is", 1)
            .command;
    ASSERT_TRUE(comment);
    EXPECT_EQ(comment->condition->value.text, "# not a comment");
    EXPECT_TRUE(comment->condition->value.quoted);
}

TEST(ScenarioParser, ConditionsKeepTheirParts) {
    // The timeout belongs to the command and the rest to the condition. So 4 ends up in
    // until->timeout, and the condition's source stops after score=3.
    auto until =
        ScenarioParser::ParseLine("wait-until event ga Mission:Start score=3 timeout 4", 1).command;
    ASSERT_TRUE(until);
    EXPECT_DOUBLE_EQ(until->timeout, 4);
    // This refers into the object held by until, so until must stay alive and unmodified while c
    // is read.
    const Condition& c = *until->condition;
    EXPECT_EQ(c.kind, Condition::Kind::Event);
    EXPECT_EQ(c.service, app::AnalyticsService::Ga);
    EXPECT_EQ(c.subject, "Mission:Start");
    ASSERT_EQ(c.fields.size(), 1u);
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // template brackets.
    EXPECT_EQ(c.fields[0], (std::pair<std::string, std::string>{"score", "3"}));
    EXPECT_EQ(c.source, "event ga Mission:Start score=3");

    // Quoting turns the keyword into plain text. Here "timeout" is what to look for in the log, so
    // no seconds are expected and the default timeout applies.
    auto untilDefault = ScenarioParser::ParseLine("wait-until log \"timeout\"", 1).command;
    ASSERT_TRUE(untilDefault);
    EXPECT_DOUBLE_EQ(untilDefault->timeout, ScenarioParser::kWaitUntilTimeout);
    EXPECT_EQ(untilDefault->condition->subject, "timeout");

    // Without within, the count still gets a radius, taken from the parser's constant.
    auto near = ScenarioParser::ParseLine("expect count TrafficCar >= 6", 1).command;
    ASSERT_TRUE(near);
    EXPECT_EQ(near->condition->kind, Condition::Kind::Count);
    EXPECT_EQ(near->condition->subject, "TrafficCar");
    EXPECT_DOUBLE_EQ(near->condition->radius, ScenarioParser::kCountRadius);
    auto within = ScenarioParser::ParseLine("expect count TrafficCar < 3 within 40", 1).command;
    ASSERT_TRUE(within);
    EXPECT_DOUBLE_EQ(within->condition->radius, 40);
    EXPECT_EQ(within->condition->op, app::CompareOp::Less);

    // The right-hand side is kept as the text "250" even for an ordering operator, together with a
    // flag telling that it was not quoted.
    auto pref = ScenarioParser::ParseLine("expect pref COINSEARNED <= 250", 1).command;
    ASSERT_TRUE(pref);
    EXPECT_EQ(pref->condition->op, app::CompareOp::LessEqual);
    EXPECT_EQ(pref->condition->value.text, "250");
    EXPECT_FALSE(pref->condition->value.quoted);
}

// One bad line must not stop the parse: both errors are collected and the good lines around them
// still give commands.
TEST(ScenarioParser, AWholeScenarioReportsEveryBadLine) {
    std::vector<app::ParseError> errors;
    auto scenario = ScenarioParser::Parse(
        "load GamePlay\n\nwait x\n# fine\nexpect nothing\r\ntap HUD\n", "s.scn", errors);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].line, 3);
    EXPECT_EQ(errors[1].line, 5);
    ASSERT_EQ(scenario.commands.size(), 2u);
    EXPECT_EQ(scenario.commands[1].line, 6);
    EXPECT_EQ(scenario.commands[1].target, "HUD");
}

}  // namespace
