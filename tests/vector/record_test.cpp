// Recording into the command list: number fields, reserves, element boundaries, modes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "command_fixture.h"
#include "commands/commands.h"
#include "platform/number_text.h"
#include "records/records.h"
#include "support/run_cgadraw.h"
#include "vector/vector.h"

namespace {

struct Recorder : CommandFixture {
    using CommandFixture::CommandFixture;
    void record(const char* letter, std::initializer_list<float> values) {
        record_command(program, letter, record_length(letter[0]));
        for (auto v = values.begin(); v != values.end(); v += 2)
            record_point(program, {v[0], v[1]});
    }
};

struct FieldCase {
    float value;
    const char* field;
};

TEST(NumberField, CutsThePlainNumberTextToSevenCharacters) {
    const FieldCase cases[] = {
        {160, "    160"},        {-3.5f, "   -3.5"},      {123.4567f, " 123.45"},
        {0.5f, "     .5"},       {-123.4567f, "-123.45"}, {-0.5f, "    -.5"},
        {0, "      0"},          {999999, " 999999"},     {-999999, "-999999"},
        {0.0009265f, " .00092"},  // plain but long: cut, not rounded
    };
    for (const auto& c : cases) EXPECT_EQ(number_field(c.value), c.field) << c.value;
}

// Values whose number text is in exponent form, or whose whole part is too long for the
// field, are written so that they read back with their magnitude.
TEST(NumberField, KeepsTheMagnitudeOfValuesTheCutWouldBreak) {
    const FieldCase cases[] = {
        {15000000, "  1.5E7"},
        {-15000000, " -1.5E7"},
        {1234567, " 1.23E6"},
        {-1234567, "-1.23E6"},
        {12345678, " 1.23E7"},
        {2.5e30f, " 2.5E30"},
        {-0.000926536f, "-.00093"},
        {0.000926536f, " .00093"},
        {0.00000012f, "      0"},
        {-1.5e-20f, "      0"},
        {9.99999e6f, "    1E7"},
        {0.0000999999f, "  .0001"},
        // An exact half goes to the even digit.
        {12250000, " 1.22E7"},
        {12350000, " 1.24E7"},
    };
    for (const auto& c : cases) {
        const std::string field = number_field(c.value);
        EXPECT_EQ(field, c.field) << c.value;
        ASSERT_EQ(field.size(), 7u);
        const float back = read_number(field);
        EXPECT_NEAR(back, c.value, std::fabs(c.value) * 0.01 + 0.00001) << field;
    }
}

TEST(NumberField, NonFiniteValuesStillFillOneField) {
    EXPECT_EQ(number_field(NAN), "      0");
    EXPECT_EQ(number_field(INFINITY), " 3.4E38");
    EXPECT_EQ(number_field(-INFINITY), "-3.4E38");
}

TEST(RecordCommand, APlotInANewSessionFillsElementZero) {
    Recorder r;
    r.record(".", {160, 100});
    EXPECT_EQ(r.s().lists.command_list[0], "    `.    160    100");
    EXPECT_EQ(r.s().lists.command_list[0].size(), 20u);
    EXPECT_EQ(r.s().lists.record_letter, ".");
    EXPECT_EQ(r.s().lists.command_list[1], "");
}

TEST(RecordCommand, ARecordThatWouldReach255StartsTheNextElement) {
    struct Case {
        std::size_t before;
        float index_after;
        std::size_t length_after;  // of the element the record went into
    };
    for (const Case c : {Case{240, 1, 15}, Case{239, 0, 254}}) {
        Recorder r;
        r.s().lists.command_list[0] = std::string(c.before, 'x');
        r.record("L", {1, 2});
        const int index = static_cast<int>(r.s().lists.command_index);
        EXPECT_EQ(r.s().lists.command_index, c.index_after) << c.before;
        EXPECT_EQ(r.s().lists.command_list[index].size(), c.length_after) << c.before;
        EXPECT_EQ(
            r.s().lists.command_list[index].substr(r.s().lists.command_list[index].size() - 15),
            "L      1      2");
    }
}

TEST(RecordCommand, ScreenCreateModeRecordsNothing) {
    Recorder r;
    r.s().files.create_mode = 2;
    r.record("B", {1, 2, 3, 4});
    r.record("A3", {});
    EXPECT_EQ(r.s().lists.command_list[0], "    `");
    EXPECT_EQ(r.s().lists.command_index, 0);
}

// A record that would start element 99 first saves the list and continues it in a new one.
TEST(RecordCommand, AFullListLinksAndTheRecordStartsTheNewList) {
    Recorder r("\"PART\" Enter");
    const auto folder = make_temp_folder();
    r.pc.files.disk().map_drive('A', folder);
    r.s().lists.command_index = 98;
    r.s().lists.command_list[98] = std::string(250, 'x');
    r.record("P", {10, 20});
    record_field(r.program, '2');
    EXPECT_EQ(r.s().lists.command_index, 0);
    EXPECT_EQ(r.s().lists.command_list[0], "    P     10     202");
    EXPECT_EQ(r.s().lists.command_list[98], "");
    EXPECT_TRUE(std::filesystem::exists(folder / "PART.PIC"));
}

// When no continuation file could be made, the record is refused with the beep, and the
// fields that follow it are dropped with it.
TEST(RecordCommand, AFullListWithoutALinkRefusesTheWholeRecord) {
    // A: has no disk: the name, then a key for the disk error report.
    Recorder r("\"PART\" Enter Enter");
    r.s().lists.command_index = 98;
    r.s().lists.command_list[98] = std::string(250, 'x');
    r.record("P", {10, 20});
    record_field(r.program, '2');
    EXPECT_EQ(r.s().lists.command_index, 98);
    EXPECT_EQ(r.s().lists.command_list[98], std::string(250, 'x'));
    EXPECT_EQ(r.s().lists.command_list[99], "");
    EXPECT_EQ(r.host.sound_log().back(), "800 4");
    EXPECT_EQ(r.tones("800 4"), 1);
    // A short record still fits and is taken again.
    r.record("[", {});
    EXPECT_EQ(r.s().lists.command_list[98], std::string(250, 'x') + "[");
}

TEST(RecordCommand, AnIndexFromOutsideTheListIsPulledBackIn) {
    Recorder r;
    r.s().lists.command_index = 140;
    r.record("]", {});
    EXPECT_EQ(r.s().lists.command_index, 98);
    EXPECT_EQ(r.s().lists.command_list[98], "]");
}

TEST(RecordPaint, PaintRecordsPointThenBothColourDigits) {
    // F3 and F4 at the two colour questions: fill colour 2, border colour 3.
    Recorder r("F3 F4");
    r.s().cursor.x = 10;
    r.s().cursor.y = 20;
    paint_command(r.program);
    EXPECT_EQ(r.s().lists.command_list[0], "    `P     10     2023");
    EXPECT_EQ(r.s().lists.record_letter, "P");
}

}  // namespace
