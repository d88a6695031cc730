/*
 * Compares curve points, side vectors, vector helpers and easing functions with values worked out
 * by hand. The checks that yield a vector are rows of one parameterised test: a row holds a
 * description, a lambda and the expected result, and the lambda runs only inside the test body.
 * Helpers that change their argument and the scalar easing functions have plain tests of their
 * own.
 */
#include "math/bezier_curve.h"
#include "math/easing.h"
#include "math/vec3.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <functional>
#include <string>

namespace {

// The control points of the three straight curves are evenly spaced, so the point at t lies 3t
// along the axis; t = 2 gives 6.
const BezierCurve alongX({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0});
const BezierCurve alongZ({0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3});
const BezierCurve straightUp({0, 0, 0}, {0, 1, 0}, {0, 2, 0}, {0, 3, 0});
const BezierCurve bent({0, 0, 0}, {1, 2, 0}, {3, -1, 4}, {5, 5, 5});

// P2 and P3 lie far off the line from P0 to P1, so any use of them shows. At t = 0.25 the line
// gives 1 + 0.25 x 2 = 1.5 for x.
BezierCurve degreeOne()
{
    BezierCurve curve({1, 2, 3}, {3, 6, 7}, {100, 100, 100}, {-100, 50, 0});
    curve.degree = 1;
    return curve;
}

struct VectorCase {
    std::string what;
    std::function<Vec3()> compute;
    Vec3 expected;
};

class VectorCases : public ::testing::TestWithParam<VectorCase> {};

TEST_P(VectorCases, GiveTheExpectedVector)
{
    const Vec3 v = GetParam().compute();
    const Vec3 e = GetParam().expected;
    EXPECT_NEAR(v.x, e.x, 1e-4f);
    EXPECT_NEAR(v.y, e.y, 1e-4f);
    EXPECT_NEAR(v.z, e.z, 1e-4f);
}

// The expected sides equal the path's direction crossed with the y or z axis. A path straight up
// is parallel to y, so its y side is zero.
INSTANTIATE_TEST_SUITE_P(
    Geometry, VectorCases,
    ::testing::Values(
        VectorCase{"curve starts on P0", [] { return curvePoint(bent, 0); }, {0, 0, 0}},
        VectorCase{"curve ends on P3", [] { return curvePoint(bent, 1); }, {5, 5, 5}},
        VectorCase{"curve extrapolates past its end", [] { return curvePoint(alongX, 2); }, {6, 0, 0}},
        VectorCase{"cubic matches Bernstein", [] { return cubicPoint(bent, 0.37f) - curvePoint(bent, 0.37f); },
                   {0, 0, 0}},
        VectorCase{"degree 1 ignores P2 and P3", [] { return curvePoint(degreeOne(), 0.25f); }, {1.5f, 3, 4}},
        VectorCase{"cubic uses all four points", [] { return cubicPoint(degreeOne(), 1); }, {-100, 50, 0}},
        VectorCase{"side of a path along +x", [] { return sideVectorY(alongX, 0.5f); }, {0, 0, 1}},
        VectorCase{"side of a path along +z", [] { return sideVectorY(alongZ, 0.5f); }, {-1, 0, 0}},
        VectorCase{"side of a path straight up", [] { return sideVectorY(straightUp, 0.5f); }, {0, 0, 0}},
        VectorCase{"z side of a path along +x", [] { return sideVectorZ(alongX, 0.5f); }, {0, -1, 0}},
        VectorCase{"side where the curve stands still", [] { return sideVectorY(BezierCurve{}, 0.5f); },
                   {0, 0, 0}},
        VectorCase{"cross is right-handed", [] { return cross({1, 0, 0}, {0, 1, 0}); }, {0, 0, 1}},
        VectorCase{"normalize", [] { Vec3 v{3, 0, 4}; normalize(v); return v; }, {0.6f, 0, 0.8f}},
        VectorCase{"normalize leaves zero as zero", [] { Vec3 v; normalize(v); return v; }, {0, 0, 0}},
        VectorCase{"divideBy zero leaves the vector", [] { Vec3 v{1, 2, 3}; return divideBy(v, 0); }, {1, 2, 3}}),
    [](const ::testing::TestParamInfo<VectorCase>& testCase) {
        // Test names may hold only letters, digits and underscores, so spaces and signs are
        // dropped. Descriptions must still differ afterwards, as names have to be unique.
        std::string name;
        for (char c : testCase.param.what)
            if (std::isalnum(static_cast<unsigned char>(c)))
                name += c;
        return name;
    });

TEST(Geometry, ScaleByAndDivideByChangeTheirArgument)
{
    Vec3 v{1, 2, 3};
    const Vec3 b = scaleBy(v, 2);
    EXPECT_EQ(v.x, b.x);
    EXPECT_EQ(v.y, 4);
    EXPECT_EQ(b.z, 6);
    // v is already {2, 4, 6} here, so dividing by 4 gives y = 1. These values are exact in floats,
    // which allows EXPECT_EQ.
    const Vec3 c = divideBy(v, 4);
    EXPECT_EQ(v.x, c.x);
    EXPECT_EQ(v.y, 1);
}

TEST(Geometry, DecayingWaveAtItsEndsAndMiddle)
{
    EXPECT_EQ(decayingWave(99.999f, 100, 200, 3), 0.0f);
    EXPECT_EQ(decayingWave(200.001f, 100, 200, 3), 0.0f);
    EXPECT_FLOAT_EQ(decayingWave(100, 100, 200, 3), 1.0f);
    EXPECT_NEAR(decayingWave(200, 100, 200, 3), 0.0f, 1e-6f);
    // Halfway, three waves have made one and a half turns, where the cosine is -1, and the weight
    // has fallen to 0.25.
    EXPECT_NEAR(decayingWave(150, 100, 200, 3), 0.25f * std::cos(6.28318f * 1.5f), 1e-6f);
    EXPECT_NEAR(decayingWave(150, 100, 200, 3), -0.25f, 1e-4f);
}

TEST(Geometry, SigmoidStepIsCentredOnAHalf)
{
    EXPECT_FLOAT_EQ(sigmoidStep(0.5f), 0.5f);
    // The curve does not reach 0 or 1 at its ends: it starts near 0.0025 and stops near 0.9975.
    EXPECT_NEAR(sigmoidStep(0), 1 / (1 + std::exp(6.0f)), 1e-7f);
    EXPECT_NEAR(sigmoidStep(1), 1 / (1 + std::exp(-6.0f)), 1e-6f);
}

} // namespace
