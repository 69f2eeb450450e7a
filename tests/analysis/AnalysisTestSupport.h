#pragma once

// Tables made from a rule or a table text, the families of random functions
// that the analysis's tests run through, and the polynomial written out.

#include "analysis/Zhegalkin.h"
#include "table/TableLoader.h"
#include "table/TruthTable.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

using RowRuleT = std::function<bool(int64_t row)>;

inline TruthTableT TableOfRule(int32_t n, const RowRuleT &rule)
{
    TruthTableT table;
    table.Reset(n);
    for (int64_t row = 0; row < table.TableRows(); ++row)
        table.SetValue(row, rule(row));
    return table;
}

// A table from the text of a table file, "3 Ones 0 1 4 7"; fails the test
// when it does not load.
inline TruthTableT TableOfText(const std::string &text)
{
    TruthTableT table;
    const LoadResultT result = LoadTableFromText(text, table);
    EXPECT_FALSE(result.loadFailed) << text << ": " << result.reason;
    return table;
}

// The argument of Xi in a row of n variables.
inline bool Argument(int64_t row, int32_t n, int32_t i) { return (row >> (n - i)) & 1; }

// The polynomial as it is written, "1 ⊕ X2 ⊕ X1∧X3"; "0" for none.
inline std::string PolynomialText(const std::vector<uint64_t> &coefficients, int32_t n)
{
    const MonomialListingT listing = ListMonomials(coefficients, n, static_cast<size_t>(1) << n);
    std::string text;
    for (const uint32_t monomial : listing.monomials) {
        if (!text.empty())
            text += " ⊕ ";
        if (monomial == 0)
            text += "1";
        std::string product;
        for (const int32_t i : MonomialVariables(monomial, n))
            product += (product.empty() ? "X" : "∧X") + std::to_string(i);
        text += product;
    }
    return text.empty() ? "0" : text;
}

// The kinds of random function that the tests draw, so that every class is
// met both ways and not only the "no" that a uniform function almost always
// gives.
enum class FamilyT { Uniform, Sparse, Dense, Monotone, SelfDual, Affine, AffinePlusMonomial, WithDummies };

inline const char *FamilyName(FamilyT family)
{
    switch (family) {
    case FamilyT::Uniform: return "uniform";
    case FamilyT::Sparse: return "sparse";
    case FamilyT::Dense: return "dense";
    case FamilyT::Monotone: return "monotone";
    case FamilyT::SelfDual: return "self-dual";
    case FamilyT::Affine: return "affine";
    case FamilyT::AffinePlusMonomial: return "affine plus a monomial";
    case FamilyT::WithDummies: return "with dummies";
    }
    return "?";
}

inline constexpr FamilyT AllFamilies[] = {FamilyT::Uniform,
                                          FamilyT::Sparse,
                                          FamilyT::Dense,
                                          FamilyT::Monotone,
                                          FamilyT::SelfDual,
                                          FamilyT::Affine,
                                          FamilyT::AffinePlusMonomial,
                                          FamilyT::WithDummies};

// A random function of n variables of the family. The dummies of WithDummies
// are the variables whose bits in `dummyMask` (row bits) are set.
inline TruthTableT RandomFunction(FamilyT family, int32_t n, std::mt19937_64 &random, int64_t *dummyMask = nullptr)
{
    const int64_t all = (int64_t{1} << n) - 1;
    const auto randomRow = [&] { return static_cast<int64_t>(random() & static_cast<uint64_t>(all)); };
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    switch (family) {
    case FamilyT::Uniform: return TableOfRule(n, [&](int64_t) { return (random() & 1) != 0; });
    case FamilyT::Sparse: return TableOfRule(n, [&](int64_t) { return unit(random) < 0.05; });
    case FamilyT::Dense: return TableOfRule(n, [&](int64_t) { return unit(random) < 0.95; });
    case FamilyT::Monotone: {
        // An OR of a few conjunctions of variables: 1 above any of them.
        std::vector<int64_t> terms;
        for (int k = 0; k < 1 + static_cast<int>(random() % 4); ++k)
            terms.push_back(randomRow() | randomRow());
        return TableOfRule(n, [&](int64_t row) {
            for (const int64_t term : terms)
                if ((row & term) == term)
                    return true;
            return false;
        });
    }
    case FamilyT::SelfDual: {
        // The lower half at random, the upper half its complements negated.
        TruthTableT table = TableOfRule(n, [&](int64_t) { return (random() & 1) != 0; });
        for (int64_t row = 0; row <= all / 2; ++row)
            table.SetValue(all ^ row, !table.Value(row));
        return table;
    }
    case FamilyT::Affine:
    case FamilyT::AffinePlusMonomial: {
        const int64_t vars = randomRow();
        const bool constant = (random() & 1) != 0;
        // Of two variables at least, so that the function is not affine.
        int64_t monomial = 0;
        if (family == FamilyT::AffinePlusMonomial && n >= 2)
            while (std::popcount(static_cast<uint64_t>(monomial)) < 2)
                monomial = randomRow();
        return TableOfRule(n, [&](int64_t row) {
            bool value = constant ^ ((std::popcount(static_cast<uint64_t>(row & vars)) & 1) != 0);
            if (monomial != 0 && (row & monomial) == monomial)
                value = !value;
            return value;
        });
    }
    case FamilyT::WithDummies: {
        const int64_t dummies = randomRow();
        if (dummyMask != nullptr)
            *dummyMask = dummies;
        TruthTableT table = TableOfRule(n, [&](int64_t) { return (random() & 1) != 0; });
        for (int64_t row = 0; row <= all; ++row)
            table.SetValue(row, table.Value(row & ~dummies));
        return table;
    }
    }
    return {};
}
