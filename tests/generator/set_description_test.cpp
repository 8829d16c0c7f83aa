/*
 * SetDescriptionText builds a set caption from the bet count, numbers per bet and bonus flag. The
 * date is written as day.month.year with zero padding, the time string is passed through
 * unchanged, and the bonus flag adds a phrase before the closing parenthesis.
 */
#include "generator/set_description.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono;

TEST(SetDescriptionTest, Texts) {
    EXPECT_EQ(SetDescriptionText(10, 6, false, year{2026} / 12 / 13, "01:02:03"),
              "10 ciągów ( ciąg 6 liczbowy ) 13.12.2026 01:02:03");
    EXPECT_EQ(SetDescriptionText(0, 12, false, year{2005} / 1 / 1, "23:59"),
              "0 ciągów ( ciąg 12 liczbowy ) 01.01.2005 23:59");
    EXPECT_EQ(SetDescriptionText(500000, 4, true, year{2026} / 3 / 5, "7:00:00"),
              "500000 ciągów ( ciąg 4 liczbowy z numerkiem) 05.03.2026 7:00:00");
}

}  // namespace
