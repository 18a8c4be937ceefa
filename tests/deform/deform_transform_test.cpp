// The deformation transforms: bypass, the worked cases, inverse round trips and clip_line.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "deform/deform.h"
#include "host/headless_host.h"

namespace {

// Sends points through replay_point, from list to screen, and deform_point, from screen to list,
// and checks them against worked results and against each other. Transform::set fills in the whole
// deformation, including the sines and cosines, so no dialog has to run first. The factor is
// 3.1415 / 180, a slightly short pi that the half-turn test depends on. The clip_line cases at the
// end need just a session with x_max set.
constexpr float degrees_to_radians = 0.017452778f;

// host and machine are declared before program because members are initialised in that order and
// program is built from both.
struct Transform {
    HeadlessHost host{{}};
    Machine machine;
    Program program{host, machine};
    Session& s() { return program.session; }

    // The settings as the deformation dialog leaves them.
    void set(float cx, float cy, float tx, float ty, float sx, float sy, float degrees) {
        Session& d = s();
        d.deform.bypass = 0;
        d.deform.centre_x = cx;
        d.deform.centre_y = cy;
        d.deform.translation_x = tx;
        d.deform.translation_y = ty;
        d.deform.scale_x = sx;
        d.deform.scale_y = sy;
        d.deform.rotation = degrees * degrees_to_radians;
        // The angle is the negated rotation, and the record pair uses the opposite angle to the
        // replay pair. For 90 degrees replay_sin is about -1 and record_sin about 1, so all four
        // values must change together or the two directions stop being inverses.
        d.deform.angle = -d.deform.rotation;
        d.deform.replay_sin = std::sin(d.deform.angle);
        d.deform.replay_cos = std::cos(d.deform.angle);
        d.deform.record_sin = std::sin(-d.deform.angle);
        d.deform.record_cos = std::cos(-d.deform.angle);
    }
    std::pair<float, float> replay(float x, float y) {
        const Point at = replay_point(s(), {x, y});
        return {at.x, at.y};
    }
    std::pair<float, float> deform(float x, float y) {
        const Point at = deform_point(s(), {x, y});
        return {at.x, at.y};
    }
};

TEST(DeformTransform, BypassLeavesEveryPointExactlyAsGiven) {
    Transform t;
    t.set(3, 7, 55, -40, 0, -2.5f, 33);
    // set switches bypass off, so this has to come after it. The settings would move the points,
    // and the exact comparison leaves no room even for rounding.
    t.s().deform.bypass = 1;
    for (const auto& [x, y] : {std::pair{0.0f, 0.0f}, {123.4567f, -0.001f}, {1e9f, -1e9f}}) {
        EXPECT_EQ(t.replay(x, y), std::pair(x, y));
        EXPECT_EQ(t.deform(x, y), std::pair(x, y));
    }
}

TEST(DeformTransform, WorkedCasesInBothDirections) {
    struct Case {
        float tx, ty, sx, degrees;
        float list_x, list_y, screen_x, screen_y;
    };
    // In the second case 170 lies 10 right of the centre: 10 * 2 = 20, then + 10 gives 190.
    // Translating first would give 200. In the third the centre itself moves 10 to the right and
    // is then turned to 10 above, which is y 90.
    const Case cases[] = {
        {0, 0, 1, 90, 170, 100, 160, 90},   // a quarter turn counter-clockwise
        {10, 0, 2, 0, 170, 100, 190, 100},  // scaling about the centre, then translation
        {10, 0, 1, 90, 160, 100, 160, 90},  // the translation turns with the picture
    };
    for (const auto& c : cases) {
        Transform t;
        t.set(160, 100, c.tx, c.ty, c.sx, 1, c.degrees);
        const auto [sx, sy] = t.replay(c.list_x, c.list_y);
        EXPECT_NEAR(sx, c.screen_x, 1e-3);
        EXPECT_NEAR(sy, c.screen_y, 1e-3);
        const auto [lx, ly] = t.deform(c.screen_x, c.screen_y);
        EXPECT_NEAR(lx, c.list_x, 1e-3);
        EXPECT_NEAR(ly, c.list_y, 1e-3);
    }
}

TEST(DeformTransform, HalfTurnWithTheProgramsPiLeavesASmallSideways) {
    Transform t;
    t.set(160, 100, 0, 0, 1, 1, 180);
    const auto [x, y] = t.replay(160, 90);  // straight above the centre
    EXPECT_NEAR(y, 110, 1e-3);
    // The turn is 180 * 0.017452778 = 3.1415, about 0.0000927 short of pi. At a distance of 10
    // that leaves 10 * 0.0000927 = 0.000927 sideways; fabs leaves open to which side.
    EXPECT_NEAR(std::fabs(x - 160), 0.000927, 0.00002);
}

TEST(DeformTransform, ReplayUndoesDeformForRandomSettings) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> screen(0, 639), shift(-200, 200), turn(-360, 360);
    std::uniform_real_distribution<float> size(0.25f, 4), side(0, 1);
    for (int run = 0; run < 500; ++run) {
        Transform t;
        // Half of the runs mirror the picture with a negative x scale. The size stays at 0.25 or
        // more, so the way back never divides by a scale near zero.
        const float sx = side(random) < 0.5f ? -size(random) : size(random);
        t.set(screen(random), screen(random) / 3, shift(random), shift(random), sx, size(random),
              turn(random));
        const float x = screen(random), y = screen(random) / 3;
        const auto [lx, ly] = t.deform(x, y);
        const auto [rx, ry] = t.replay(lx, ly);
        ASSERT_NEAR(rx, x, 1e-3) << run;
        ASSERT_NEAR(ry, y, 1e-3) << run;
    }
}

// A zero scale from a file acts as 1 in both directions, so they stay inverses.
TEST(DeformTransform, ZeroScaleActsAsOne) {
    Transform zero, one;
    zero.set(160, 100, 10, -5, 0, 0, 30);
    one.set(160, 100, 10, -5, 1, 1, 30);
    EXPECT_EQ(zero.deform(200, 50), one.deform(200, 50));
    EXPECT_EQ(zero.replay(200, 50), one.replay(200, 50));
    const auto [lx, ly] = zero.deform(17, 180);
    const auto [rx, ry] = zero.replay(lx, ly);
    EXPECT_NEAR(rx, 17, 1e-3);
    EXPECT_NEAR(ry, 180, 1e-3);
}

TEST(ClipLine, CutsReplayedLinesAtTheScreenEdge) {
    struct Case {
        int x_max;
        float in[4];
        float out[4];
    };
    // The last case falls 100 rows over 50 columns. Row 199 is 51 rows from the start at 250, so x
    // becomes 50 - 51 / 2 = 24.5.
    const Case cases[] = {
        {319, {10, 10, 400, 100}, {10, 10, 319, 10 + 309 * 90.0f / 390}},
        {319, {-50, -50, 50, 50}, {0, 0, 50, 50}},
        {319, {100, -20, 100, 300}, {100, -20, 100, 300}},     // vertical: left to clamping
        {319, {-30, 40, 900, 40}, {-30, 40, 900, 40}},         // horizontal: the same
        {319, {160, 100, 260, 300}, {160, 100, 209.5f, 199}},  // bottom edge
        {639, {600, 10, 700, 20}, {600, 10, 639, 13.9f}},      // the right edge of 640x200
        {319, {50, 250, 0, 150}, {24.5f, 199, 0, 150}},        // the start cut, not the end
    };
    for (const auto& c : cases) {
        Session s;
        s.display.x_max = c.x_max;
        // clip_line changes the ends in place, so it works on copies of the constant case.
        float x0 = c.in[0], y0 = c.in[1], x1 = c.in[2], y1 = c.in[3];
        clip_line(s, x0, y0, x1, y1);
        EXPECT_NEAR(x0, c.out[0], 1e-3) << c.in[0] << "," << c.in[1];
        EXPECT_NEAR(y0, c.out[1], 1e-3) << c.in[0] << "," << c.in[1];
        EXPECT_NEAR(x1, c.out[2], 1e-3) << c.in[0] << "," << c.in[1];
        EXPECT_NEAR(y1, c.out[3], 1e-3) << c.in[0] << "," << c.in[1];
    }
}

}  // namespace
