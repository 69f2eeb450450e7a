/*
 * Checks the cube cover that PlaOnCubes gives for a table by testing each row for membership.
 * Seeded random tables of one to seven variables go through the cover, its literal count and a
 * round trip through PLA text. A second test takes both constants and a table past the limit.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "describe/DerivedResults.h"
#include "describe/MinimalNormalForms.h"
#include "describe/PlaCubes.h"
#include "table/PlaReader.h"

namespace {

// Bits outside care are free: with care 101 and value 001, row 011 is in the cube and row 101 is
// not.
bool InCube(const PlaCubeT &cube, int64_t row) { return (static_cast<uint32_t>(row) & cube.care) == cube.value; }

// The cubes written for a table are a cover of its rows with F = 1 that
// takes no row with F = 0, of the minimal DNF's literals; the PLA of them
// reads back to the table.
TEST(PlaCubes, TheFirstMinimalDnfCoversTheOnesAndNoZero)
{
    std::mt19937 random(2025);
    for (int n = 1; n <= 7; ++n) {
        for (const int percentDontCares : {0, 30}) {
            TruthTableT table;
            table.Reset(n);
            for (int64_t r = 0; r < table.TableRows(); ++r) {
                table.SetValue(r, random() % 2 != 0);
                if (static_cast<int>(random() % 100) < percentDontCares)
                    table.SetDontCare(r);
            }
            DerivedResultsT derived;
            const std::optional<std::vector<PlaCubeT>> cubes = PlaOnCubes(table, derived);
            ASSERT_TRUE(cubes.has_value()) << n;
            int64_t literals = 0;
            for (const PlaCubeT &cube : *cubes)
                literals += std::popcount(cube.care);
            EXPECT_EQ(literals, derived.MinimalForms(table, true).literals) << n;
            for (int64_t r = 0; r < table.TableRows(); ++r) {
                bool covered = false;
                for (const PlaCubeT &cube : *cubes)
                    covered = covered || InCube(cube, r);
                // Don't-care rows reach neither branch, as a cube may take them or leave them.
                if (table.RowValue(r) == RowValueT::One) {
                    EXPECT_TRUE(covered) << "N = " << n << ", row " << r;
                } else if (table.RowValue(r) == RowValueT::Zero) {
                    EXPECT_FALSE(covered) << "N = " << n << ", row " << r;
                }
            }
            TruthTableT read;
            ASSERT_FALSE(LoadPlaFromText(PlaText(table, &*cubes), read).loadFailed);
            for (int64_t r = 0; r < table.TableRows(); ++r)
                EXPECT_EQ(read.RowValue(r), table.RowValue(r)) << "N = " << n << ", row " << r;
        }
    }
}

TEST(PlaCubes, ConstantsAndTablesPastTheMinimalForms)
{
    // One derived object serves all three tables, so a result kept from one must not answer for
    // the next.
    DerivedResultsT derived;
    TruthTableT zero;
    zero.Reset(3);
    EXPECT_EQ(PlaOnCubes(zero, derived)->size(), 0u);
    TruthTableT one;
    one.Reset(3, true);
    ASSERT_EQ(PlaOnCubes(one, derived)->size(), 1u);
    EXPECT_EQ(PlaOnCubes(one, derived)->front().care, 0u);
    TruthTableT large;
    // Past the limit there is no list at all, unlike the empty list of the constant 0.
    large.Reset(MaxMinimalFormsVarCount + 1);
    EXPECT_FALSE(PlaOnCubes(large, derived).has_value());
}

} // namespace
