/*
 * Checks how CSV text becomes records, what is kept when quoting is broken, and how a column is
 * picked from uneven records. Well-formed inputs run through one parameterised test that compares
 * the rows and demands silence in the log. Malformed inputs have tests of their own, which look at
 * the completeness flag, the rows and the logged warning together.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/CsvReader.h"

namespace eng {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct CsvCase {
    const char* label;
    const char* text;
    Rows rows;
};

class CsvWellFormed : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvWellFormed, ReadsEveryRecordWithoutWarning) {
    // The capture has to exist before Parse runs, or a warning logged during parsing would be
    // missed.
    LogCapture log;
    CsvTable t = CsvReader::Parse(GetParam().text, "case");
    EXPECT_TRUE(t.complete);
    EXPECT_EQ(t.warning, "");
    EXPECT_EQ(t.rows, GetParam().rows);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// Some results are easy to break: a CRLF inside quotes is stored as a plain line feed, a blank
// line is a record with one empty field, and empty text has no records at all. A delimiter at the
// very end still opens one more empty field.
INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvWellFormed,
    ::testing::Values(CsvCase{"plain_lf", "Ana,1\nBo,2\n", Rows{{"Ana", "1"}, {"Bo", "2"}}},
                      CsvCase{"crlf_no_final_break", "Ana,1\r\nBo,2", Rows{{"Ana", "1"}, {"Bo", "2"}}},
                      CsvCase{"quoted_comma", "\"Smith, Jo\",x\n", Rows{{"Smith, Jo", "x"}}},
                      CsvCase{"doubled_quotes", "\"say \"\"hi\"\"\",\"\"\"\"\n", Rows{{"say \"hi\"", "\""}}},
                      CsvCase{"line_break_in_field", "\"two\nlines\",b\r\n\"crlf\r\ninside\",c\r\n",
                              Rows{{"two\nlines", "b"}, {"crlf\ninside", "c"}}},
                      CsvCase{"empty_fields_and_blank_line", ",a,\n\nb\n", Rows{{"", "a", ""}, {""}, {"b"}}},
                      CsvCase{"trailing_delimiter_at_end", "a,", Rows{{"a", ""}}},
                      CsvCase{"quote_inside_plain_field_is_literal", "O\"Neil,x\n", Rows{{"O\"Neil", "x"}}},
                      CsvCase{"byte_order_mark", "\xEF\xBB\xBFZed\n", Rows{{"Zed"}}},
                      CsvCase{"utf8_kept", "Jos\xC3\xA9,\"M\xC3\xBCller\"\n",
                              Rows{{"Jos\xC3\xA9", "M\xC3\xBCller"}}},
                      CsvCase{"empty_text", "", Rows{}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CsvReader, UnbalancedQuoteKeepsTheRecordsBeforeItAndWarns) {
    LogCapture log;
    CsvTable t = CsvReader::Parse("Ana,1\nBo,2\n\"Cy,3\nDee,4\nEve,5\n", "AINames");
    EXPECT_FALSE(t.complete);
    EXPECT_EQ(t.rows, (Rows{{"Ana", "1"}, {"Bo", "2"}}));
    EXPECT_NE(t.warning.find("line 3"), std::string::npos) << t.warning;
    EXPECT_TRUE(log.Contains("AINames", LogLevel::Warning));
}

TEST(CsvReader, UnbalancedQuoteOnTheFirstLineGivesNoRecords) {
    LogCapture log;
    // The doubled quote is an escaped character and does not close the field.
    CsvTable t = CsvReader::Parse("\"never closed, \"\" still open", "x");
    EXPECT_FALSE(t.complete);
    EXPECT_TRUE(t.rows.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(CsvReader, TextAfterClosingQuoteIsKeptWithAWarning) {
    LogCapture log;
    CsvTable t = CsvReader::Parse("\"ab\"cd,e\n");
    // Stray text after a closing quote is joined to the field, and the table still counts as
    // complete, unlike with an open quote.
    EXPECT_TRUE(t.complete);
    EXPECT_EQ(t.rows, (Rows{{"abcd", "e"}}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(CsvReader, OtherDelimiter) {
    CsvTable t = CsvReader::Parse("a;\"b;c\"\n", {}, ';');
    EXPECT_EQ(t.rows, (Rows{{"a", "b;c"}}));
}

TEST(CsvTable, ColumnSkipsEmptyAndShortRecords) {
    // The records are {Ana, x}, {empty, y}, {empty} and {Bo}. Column 0 drops two empty names
    // unless told to keep them; column 1 passes over the last two records, which have no second
    // field.
    CsvTable t = CsvReader::Parse("Ana,x\n,y\n\nBo\n");
    EXPECT_EQ(t.Column(0), (std::vector<std::string>{"Ana", "Bo"}));
    EXPECT_EQ(t.Column(0, false), (std::vector<std::string>{"Ana", "", "", "Bo"}));
    EXPECT_EQ(t.Column(1), (std::vector<std::string>{"x", "y"}));
}

}  // namespace
}  // namespace eng
