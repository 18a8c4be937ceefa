/*
 * Checks the conversions between single-precision values and their printed text, along with
 * rounding to int and the wording of fault codes. Each test walks a table of inputs and expected
 * results, and most tables concentrate on boundaries: digit limits, exact halves, overflow and
 * malformed text. One test chains writing and reading to show that printed text is stable.
 */
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/fault.h"

namespace {

struct TextCase {
    float value;
    const char* text;
};

TEST(NumberText, WritesSignSevenDigitsAndExponentForm) {
    // The first character is a blank or a minus sign, and negative zero gets the blank. Values are
    // rounded to seven significant digits and trailing zeros are dropped. Plain form is kept while
    // it fits in seven digits, so 9999999 stays plain but 10000000 becomes 1E+07; 0.000926536
    // would need nine decimal places and also switches to an exponent.
    const TextCase cases[] = {
        {0.0f, " 0"},
        {-0.0f, " 0"},
        {160.0f, " 160"},
        {-160.0f, "-160"},
        {0.5f, " .5"},
        {-0.25f, "-.25"},
        {0.1f, " .1"},
        {1.0f / 3.0f, " .3333333"},
        {2.0f / 3.0f, " .6666667"},
        {123.4567f, " 123.4567"},
        {-3.5f, "-3.5"},
        {1234567.0f, " 1234567"},
        {9999999.0f, " 9999999"},
        {15000000.0f, " 1.5E+07"},
        {10000000.0f, " 1E+07"},
        {12345678.0f, " 1.234568E+07"},
        {0.000926536f, " 9.26536E-04"},
        {0.0000001f, " .0000001"},  // last digit exactly 7 places after the point
        {0.00000012f, " 1.2E-07"},  // one place too far
        {0.0123f, " .0123"},
        {1.5e-20f, " 1.5E-20"},
        {-2.5e30f, "-2.5E+30"},
        {0.0000999999999f, " .0001"},  // rounding carries into the exponent
        {0.99999994f, " .9999999"},
        {320.0f, " 320"},
        {3.1415926f, " 3.141593"},
        {1234566.5f, " 1234567"},  // an exact half rounds away from zero
        {-1234566.5f, "-1234567"},
        {1234567.4f, " 1234567"},
        {1234566.375f, " 1234566"},  // the floats either side of that half
        {1234566.625f, " 1234567"},
        {8388607.5f, " 8388608"},     // a half that carries through the last digits
        {1.0e-39f, " 1E-39"},         // below the normal range
        {1.4e-45f, " 1.401298E-45"},  // the smallest float of all
    };
    for (const auto& c : cases) {
        EXPECT_EQ(number_text(c.value), c.text) << "value " << c.value;
    }
}

TEST(NumberText, NonFiniteValuesStayPrintable) {
    // Infinities print as the largest finite float with their sign, and NaN prints as zero, so the
    // output always has the shape of a number.
    EXPECT_EQ(number_text(std::numeric_limits<float>::infinity()), " 3.402823E+38");
    EXPECT_EQ(number_text(-std::numeric_limits<float>::infinity()), "-3.402823E+38");
    EXPECT_EQ(number_text(std::numeric_limits<float>::quiet_NaN()), " 0");
}

struct ReadCase {
    const char* text;
    float value;
    // Kept apart from value because reading still yields the leading number, or 0, when the text
    // as a whole is rejected.
    bool number;  // is_number of the same text
};

TEST(ReadNumber, ReadsFieldsAndReportsWhatIsANumber) {
    // Empty or blank text counts as the number 0, yet a lone sign or point does not count as one.
    // An exponent letter without digits is accepted and ignored, so 1E reads as 1. Overflow clamps
    // to the largest finite float with the sign kept, and underflow gives 0.
    const ReadCase cases[] = {
        {"    160", 160.0f, true},
        {"   -3.5", -3.5f, true},
        {"     .5", 0.5f, true},
        {"-123.45", -123.45f, true},
        {"       ", 0.0f, true},
        {"", 0.0f, true},
        {" 1.5E+07", 15000000.0f, true},
        {"9.26536E-04", 0.000926536f, true},
        {"1e3", 1000.0f, true},
        {"+7", 7.0f, true},
        {" 1 2 ", 12.0f, true},  // blanks inside are ignored
        {"5.", 5.0f, true},
        {"1E", 1.0f, true},
        {"12abc", 12.0f, false},  // the number stops where its characters stop
        {"x", 0.0f, false},
        {"-", 0.0f, false},
        {".", 0.0f, false},
        {"1.2.3", 1.2f, false},
        {"\"5\"", 0.0f, false},
        {"1E99999999", std::numeric_limits<float>::max(), true},
        {"-1E400", -std::numeric_limits<float>::max(), true},
        {"1E-400", 0.0f, true},
    };
    for (const auto& c : cases) {
        // The comparison is exact, so a parsed value must land on the same float as the literal,
        // with no tolerance.
        EXPECT_EQ(read_number(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(is_number(c.text), c.number) << '"' << c.text << '"';
    }
}

TEST(ReadNumber, NumberTextSurvivesBeingReadBack) {
    // Seven digits do not carry every single exactly, but the text must be stable.
    const float values[] = {160.0f,      -0.25f,   1.0f / 3.0f, 123.4567f,   1.5e7f,
                            9.26536e-4f, -2.5e30f, 0.0000001f,  16777215.0f, 1e-38f};
    // Compares texts, not floats: 16777215 prints as 1.677722E+07, which reads back as 16777220, a
    // different float that prints the same way.
    for (float v : values) EXPECT_EQ(number_text(read_number(number_text(v))), number_text(v)) << v;
}

TEST(ToInt, RoundsHalvesAwayFromZeroAndSaturates) {
    // Adding 0.5 and truncating would fail for the largest double below a half, since that sum
    // rounds up to 1.0. The last two rows round exactly onto the int limits, while 1e12 lies far
    // outside and is clamped. NaN gives 0.
    const std::pair<double, int> cases[] = {
        {0.5, 1},
        {1.5, 2},
        {2.5, 3},
        {-0.5, -1},
        {-2.5, -3},
        {2.49, 2},
        {-2.49, -2},
        {0.0, 0},
        {1e12, std::numeric_limits<int>::max()},
        {-1e12, std::numeric_limits<int>::min()},
        {std::nan(""), 0},
        {0.49999999999999994, 0},  // the largest double below a half
        {-0.49999999999999994, 0},
        {2147483646.5, std::numeric_limits<int>::max()},
        {-2147483647.5, std::numeric_limits<int>::min()},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(to_int(value), expected) << value;
}

TEST(FaultMessage, NamesEachCodeAndFallsBack) {
    // Code 63 sits in a gap between two known codes, so it checks that the fallback covers holes
    // in the list as well as values below it, such as 0.
    const std::pair<int, const char*> cases[] = {
        {5, "Illegal function call"}, {7, "Out of memory"},       {53, "File not found"},
        {57, "Device I/O Error"},     {62, "Input past end"},     {64, "Bad file name"},
        {68, "Device Unavailable"},   {70, "Disk Write Protect"}, {71, "Disk not Ready"},
        {72, "Disk Media Error"},     {0, "Unprintable error"},   {63, "Unprintable error"},
    };
    for (const auto& [code, text] : cases) EXPECT_EQ(fault_message(code), text) << code;
}

}  // namespace
