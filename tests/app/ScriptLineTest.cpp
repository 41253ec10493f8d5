// Script syntax: every command, and the lines that are refused with their line numbers.
#include <gtest/gtest.h>

#include "app/ScriptLine.h"

using K = ScriptLine::Kind;

TEST(ScriptLineTest, ReadsEveryCommand) {
    std::vector<std::string> errors;
    auto lines = ScriptLine::ParseScript(
        "# a comment\n"
        "wait 1.5\n"
        "tap Car(2, -1, 0)\n"
        "touch 540 960\n"
        "click Canvas/Home/Play\n"
        "\n"
        "until-idle 10\n"
        "screenshot shot.png\n"
        "pause\r\n"
        "resume\n"
        "moves -1\n",
        errors);
    EXPECT_TRUE(errors.empty());
    // The script has eleven lines; the comment and the blank one yield no entry, which leaves
    // nine.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0].kind, K::Wait);
    EXPECT_FLOAT_EQ(lines[0].seconds, 1.5f);
    EXPECT_EQ(lines[0].lineNumber, 2);
    EXPECT_EQ(lines[1].target, "Car(2, -1, 0)");  // names keep their spaces
    EXPECT_FLOAT_EQ(lines[2].y, 960.0f);
    EXPECT_EQ(lines[3].target, "Canvas/Home/Play");
    EXPECT_EQ(lines[4].kind, K::UntilIdle);
    // This line ends in \r\n, so the carriage return must not become part of the command word.
    EXPECT_EQ(lines[6].kind, K::Pause);
    // -1 is the one negative count accepted here; the next test has -3 refused.
    EXPECT_EQ(lines[8].moves, -1);
}

TEST(ScriptLineTest, RefusesBadLinesAndKeepsGoing) {
    std::vector<std::string> errors;
    auto lines = ScriptLine::ParseScript(
        "wait\nwait -2\nwait nan\ntap\ntouch 1\nmoves 2.5\nmoves -3\npause now\nfly away\nwait 1\n"
        "wait 1e30\nuntil-idle 90000\ntouch 1e30 0\ntouch 0 -1e9\nmoves 99999999999\n",
        errors);
    ASSERT_EQ(lines.size(), 1u);
    // Fifteen lines go in and only the tenth is valid, so fourteen errors come back in script
    // order.
    EXPECT_EQ(lines[0].lineNumber, 10);
    ASSERT_EQ(errors.size(), 14u);
    // rfind with position 0 matches only at the start, making this a prefix check.
    EXPECT_EQ(errors[0].rfind("line 1: ", 0), 0u);
    EXPECT_NE(errors[8].find("unknown command 'fly'"), std::string::npos);
    EXPECT_NE(errors[9].find("from 0 to 86400"), std::string::npos) << errors[9];
}
