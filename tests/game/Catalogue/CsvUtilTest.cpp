// The CSV reader: line splitting as the sheet exports write values, header names, field
// conversions and the records a text gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Utils/CsvUtil.h"
#include "framework/Utils/GoogleSheet.h"
#include "game/Scriptables/LevelConfigParse.h"
#include "game/Scriptables/TutorialConfig.h"
#include "support/LogCapture.h"

using namespace Corvane;
using Engine::LogLevel;
using Engine::Testing::LogCapture;
using Values = std::vector<std::string>;

// Feeds literal text to the CSV functions and compares what comes back, going from raw lines up to
// filled records. Lines are split into values, header names are normalised, and record loading
// uses those names to find the field for each cell. Where a log capture is declared, it also
// checks which inputs are reported and which are passed over quietly. The last test covers the
// address from which a sheet is exported.
TEST(CsvUtilTest, SplitsLinesLikeTheSheetExport) {
    // A quoted value ends at its closing quote, and text that follows directly becomes a value of
    // its own: "a"b,c gives a, b and c. In the unclosed "ab""cd,e the value ends at the first of
    // the two quotes, so the second one stays at the front of "cd.
    const std::pair<std::string, Values> cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {"a,b,", {"a", "b"}},  // a trailing comma adds no value
        {"", {}},
        {"  pad ,x", {"  pad ", "x"}},
        {"\"x,y\",z", {"x,y", "z"}},
        {"\"say \"\"hi\"\"\",2", {"say \"\"hi\"\"", "2"}},  // doubled quotes stay doubled
        {"\"a\"b,c", {"a", "b", "c"}},
        // Quotes that do not make a quoted value are text.
        {"\"\",x", {"\"\"", "x"}},
        {"\"open,x", {"\"open", "x"}},
        {"\"\"\"\",y", {"\"\"", "y"}},
        // Unclosed: the last doubled quote closes the value.
        {"\"ab\"\"cd,e", {"ab", "\"cd", "e"}},
    };
    for (const auto& [line, expected] : cases) {
        EXPECT_EQ(CsvUtil::SplitLine(line), expected) << line;
    }
}

TEST(CsvUtilTest, SplitsTextIntoLinesAtEveryBreak) {
    // The leading byte order mark is dropped, \r\n counts as one break, a lone \r or \n also
    // breaks, and the final break adds no empty line.
    EXPECT_EQ(CsvUtil::SplitLines("\xEF\xBB\xBFh1,h2\r\na\nb\rc\r\n"),
              (Values{"h1,h2", "a", "b", "c"}));
}

TEST(CsvUtilTest, HeaderDropsWhiteSpaceAndCommentColumns) {
    // Comment columns become empty names instead of being removed, so the names after them keep
    // the same index as their cells.
    EXPECT_EQ(CsvUtil::ReadHeader("Level, Map Id ,  # note,#x,Tutorial\tType"),
              (Values{"Level", "MapId", "", "", "TutorialType"}));
}

TEST(CsvUtilTest, ConvertsValuesWithInvariantRules) {
    LogCapture log;
    // The starting values differ from the first results expected below, so a conversion that wrote
    // nothing would be noticed.
    int whole = 7;
    float number = 7.0f;
    bool flag = false;
    EXPECT_TRUE(CsvUtil::Convert(" -12 ", whole));
    EXPECT_EQ(whole, -12);
    EXPECT_TRUE(CsvUtil::Convert("+3", whole));
    EXPECT_EQ(whole, 3);
    EXPECT_TRUE(CsvUtil::Convert("2.5", number));
    EXPECT_FLOAT_EQ(number, 2.5f);
    EXPECT_TRUE(CsvUtil::Convert("1e2", number));
    EXPECT_FLOAT_EQ(number, 100.0f);
    EXPECT_TRUE(CsvUtil::Convert("TRUE", flag));
    EXPECT_TRUE(flag);
    EXPECT_TRUE(CsvUtil::Convert(" fAlSe", flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(log.Empty());

    // Empty cells keep the default quietly; bad values keep it with an error.
    EXPECT_FALSE(CsvUtil::Convert("", whole));
    EXPECT_FALSE(CsvUtil::Convert("  ", flag));
    EXPECT_TRUE(log.Empty());
    // One error each: a comma is no decimal point, trailing letters spoil a number, the third
    // value is too large for an int, and yes is not a boolean.
    EXPECT_FALSE(CsvUtil::Convert("2,5", number));
    EXPECT_FALSE(CsvUtil::Convert("12abc", whole));
    EXPECT_FALSE(CsvUtil::Convert("99999999999", whole));
    EXPECT_FALSE(CsvUtil::Convert("yes", flag));
    // These are the results of the last successful conversions, untouched by the failed ones.
    EXPECT_EQ(whole, 3);
    EXPECT_FLOAT_EQ(number, 100.0f);
    EXPECT_FALSE(flag);
    EXPECT_EQ(log.ErrorCount(), 4u);
    EXPECT_TRUE(log.Mentions("'12abc'"));
}

TEST(CsvUtilTest, LevelRowsFillFieldsByColumnName) {
    LogCapture log;
    // Names match whatever their case or inner spaces, so LEVEL and mapurl still find their
    // fields. The Unknown column has no field and is ignored, and the last row stops after two
    // cells.
    const std::string text =
        "LEVEL,Map Id,#MapId,mapurl,CameraPosY,IsHard,Timer,isTutorialCar,Unknown\n"
        "3,\"Town, north\",ignored,,55,TRUE,,true,x\n"
        "\n"
        "4,D\n";
    const auto rows = LoadObjectsFromText(text, LevelConfigParse::CsvColumns(), false);
    ASSERT_EQ(rows.size(), 2u);  // the blank line sets nothing and is dropped
    EXPECT_EQ(rows[0].Level, 3);
    EXPECT_EQ(rows[0].MapId, "Town, north");  // not the "#MapId" comment column
    EXPECT_EQ(rows[0].MapURL, "");
    EXPECT_FLOAT_EQ(rows[0].CameraPosY, 55.0f);
    EXPECT_TRUE(rows[0].IsHard);
    EXPECT_FLOAT_EQ(rows[0].Timer, 60.0f);  // empty cell: default
    EXPECT_TRUE(rows[0].isTutorialCar);
    EXPECT_EQ(rows[1].Level, 4);
    EXPECT_EQ(rows[1].MapId, "D");
    EXPECT_FALSE(rows[1].IsHard);
    EXPECT_FALSE(log.Has(LogLevel::Warning));  // short lines are quiet when not strict
}

TEST(CsvUtilTest, StrictReadWarnsAboutShortLinesAndKeepsWhatTheyHold) {
    LogCapture log;
    // The first row has two of the three fields: it is still returned with those two set, and the
    // warning quotes the whole line.
    const auto rows = LoadObjectsFromText("Level,SubLevel,TutorialType\n5,1\n6,2,Pedestrian\n",
                                          TutorialConfig::CsvColumns(), true);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Level, 5);
    EXPECT_EQ(rows[0].SubLevel, 1);
    EXPECT_EQ(rows[0].TutorialType, "");
    EXPECT_EQ(rows[1].TutorialType, "Pedestrian");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "CsvUtil: error parsing line '5,1': not enough fields"));
    EXPECT_FALSE(log.Has(LogLevel::Warning, "6,2"));
}

TEST(CsvUtilTest, MissingFileGivesNoRecordsAndAnError) {
    LogCapture log;
    EXPECT_TRUE(
        LoadObjects("/nonexistent/unjam/LevelOrder.text", TutorialConfig::CsvColumns(), false)
            .empty());
    EXPECT_TRUE(log.Mentions("cannot open"));
}

TEST(GoogleSheetTest, BuildsTheCsvExportAddressAndLogsIt) {
    LogCapture log;
    const std::string expected =
        "http://127.0.0.1:9/spreadsheets/d/abc/export?format=csv&id=abc&gid=42";
    // The host ends in a slash, and the result must not contain a doubled one.
    EXPECT_EQ(GoogleSheet::GetGoogleSheetLink("abc", "42", "http://127.0.0.1:9/"), expected);
    EXPECT_TRUE(log.Mentions("URL: " + expected));
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // default host is used when none is given.
    EXPECT_EQ(GoogleSheet::GetGoogleSheetLink("s", "0").rfind(GoogleSheet::kDefaultHost, 0), 0u);
}
