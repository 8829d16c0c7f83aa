/*
 * Checks the text codec: Windows-1250 conversion both ways, how outside text is decoded, and line
 * splitting.
 */
#include "base/text_codec.h"

#include <gtest/gtest.h>

TEST(TextCodec, PolishLettersRoundTripThroughWindows1250) {
    const std::string polish = "Zażółć gęślą jaźń ŻÓŁĆ ĘŚĄŹŃ – „zł”";
    const std::string bytes = Utf8ToCp1250(polish);
    EXPECT_EQ(bytes.substr(0, 6), "Za\xBF\xF3\xB3\xE6");
    EXPECT_EQ(Cp1250ToUtf8(bytes), polish);
    // A character with no Windows-1250 byte becomes "?".
    EXPECT_EQ(Utf8ToCp1250("日"), "?");
}

TEST(TextCodec, OutsideTextIsUtf8WhenValidElseWindows1250) {
    // A UTF-8 byte-order mark is dropped. Bytes that are not valid UTF-8 are read as Windows-1250.
    EXPECT_EQ(DecodeOutsideText("\xEF\xBB\xBFliczba"), "liczba");
    EXPECT_EQ(DecodeOutsideText("r\xF3\xBF"), "róż");
    EXPECT_EQ(DecodeOutsideText("różne"), "różne");
}

TEST(TextCodec, LinesEndInCrLfOrLfAndAFinalEndAddsNoLine) {
    EXPECT_EQ(SplitLines("1\r\n2\n3"), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(SplitLines("1\r\n\r\n"), (std::vector<std::string>{"1", ""}));
    EXPECT_TRUE(SplitLines("").empty());
    // A lone CR is not a line end and stays in the line.
    EXPECT_EQ(SplitLines("a\rb\r\n"), (std::vector<std::string>{"a\rb"}));
    // FileLine converts to Windows-1250 and adds CR LF.
    EXPECT_EQ(FileLine("ż 1"), "\xBF 1\r\n");
}
