/*
 * Runs the MDNF steps on a table and gives the prime implicants and the necessary part as formulas
 * for a visitor, as labelled text or as a literal count. Each entry makes its own MdnfRunT and
 * must call its steps in order: create, stick, then the necessary part and, for the text, the
 * variative part. The results are lists of cubes, where `care` marks the variables present and
 * `value` their signs, and DescribeImplicant turns a cube into literals.
 */
#include "describe/MdnfFormulas.h"

#include "minimise/MdnfRun.h"
#include "table/TruthTable.h"

#include <bit>
#include <vector>

namespace {

// The implicants joined by disjunction; an implicant of no literal, which the
// report writes as "Constant 1.", is the constant.
void DescribeList(FormulaWriterT &writer, const std::vector<CubeT> &list, int32_t varCount)
{
    bool first = true;
    for (const CubeT &implicant : list) {
        if (!first)
            writer.Sign(SignT::Disj);
        first = false;
        if (implicant.care == 0)
            writer.Constant(true);
        else
            DescribeImplicant(writer, implicant, varCount);
    }
    // Nothing was written, and an empty disjunction is 0.
    if (first)
        writer.Constant(false);
}

} // namespace

void TellMdnfFormulas(const TruthTableT &table, DerivedResultsT &, FormulaVisitorT &visitor)
{
    MdnfRunT run(table);
    // Comes before the refusal, so a table without rows at 1 is told as the constant 0 even if the
    // run would refuse it.
    if (table.CountValue(true) == 0) {
        visitor.Formula("", [](FormulaWriterT &writer) { writer.Constant(false); });
        return;
    }
    if (run.Refuses())
        return;
    // The report's steps in its order; its drawing is not needed for its lists.
    run.CreateImplicants();
    run.StickImplicants();
    // A single prime is the whole result already, so the search for a necessary part is skipped
    // and the prime list stands in for it.
    const bool minimise = run.SdnfList().size() > 1;
    if (minimise)
        run.FindNecessaryPart();
    const std::vector<CubeT> &necessary = minimise ? run.NecessaryList() : run.SdnfList();
    const int32_t n = run.VarCount();
    visitor.Summary("prime implicants and necessary part");
    visitor.Formula("prime implicants", [&](FormulaWriterT &writer) { DescribeList(writer, run.SdnfList(), n); });
    visitor.Formula("necessary part", [&](FormulaWriterT &writer) { DescribeList(writer, necessary, n); });
}

std::optional<int64_t> MdnfLiteralCount(const TruthTableT &table)
{
    MdnfRunT run(table);
    if (run.Refuses() || table.CountValue(true) == 0)
        return std::nullopt;
    run.CreateImplicants();
    run.StickImplicants();
    const bool minimise = run.SdnfList().size() > 1;
    if (minimise)
        run.FindNecessaryPart();
    int64_t literals = 0;
    // Each set bit of care is one literal: care 1011 counts 3. The constant 1 has care 0 and adds
    // none.
    for (const CubeT &implicant : minimise ? run.NecessaryList() : run.SdnfList())
        literals += std::popcount(implicant.care);
    return literals;
}

// X1 is the highest of varCount bits. For 4 variables, care 1010 and value 1000 give X1 ∧ ¬X3. An
// implicant with care 0 writes nothing, so a caller that may have one must write the constant
// itself.
void DescribeImplicant(FormulaWriterT &writer, const CubeT &implicant, int32_t varCount)
{
    bool first = true;
    for (int32_t k = 1; k <= varCount; ++k) {
        const uint32_t bit = uint32_t{1} << (varCount - k);
        if (!(implicant.care & bit))
            continue;
        if (!first)
            writer.Sign(SignT::Conj);
        first = false;
        writer.Literal(k, !(implicant.value & bit));
    }
}

namespace {

// The implicants joined by `sign`; the constant 1 for a list that is it alone.
std::string ImplicantsText(const std::vector<CubeT> &list, int32_t varCount, const TextSyntaxT &syntax, SignT sign)
{
    // Without this the lone implicant without literals would describe no tokens at all.
    if (list.size() == 1 && list.front().care == 0)
        return "1";
    TextWriterT writer(syntax);
    bool first = true;
    for (const CubeT &implicant : list) {
        if (!first)
            writer.AppendSign(sign);
        first = false;
        writer.Term([&](FormulaWriterT &term) { DescribeImplicant(term, implicant, varCount); });
    }
    return writer.Text();
}

} // namespace

bool WriteMdnfText(const TruthTableT &table, DerivedResultsT &, const TextSyntaxT &syntax, std::string &text)
{
    MdnfRunT run(table);
    // Rows at 1 are required for a refusal; the constant 0 gets its three fixed lines below
    // instead.
    if (run.Refuses() && table.CountValue(true) > 0) {
        text = run.RefusalText();
        return false;
    }
    if (table.CountValue(true) == 0) {
        text = "Prime implicants: 0\nNecessary part: 0\nVariative part: none\n";
        return true;
    }
    run.CreateImplicants();
    run.StickImplicants();
    const bool minimise = run.SdnfList().size() > 1;
    if (minimise) {
        run.FindNecessaryPart();
        run.FindVariativePart();
    }
    const std::vector<CubeT> &necessary = minimise ? run.NecessaryList() : run.SdnfList();
    const int32_t n = run.VarCount();
    std::string variative = "none";
    // When the bound was passed, its text takes the place of the list, whatever the list holds.
    if (run.VariativeBoundPassed()) {
        variative = run.VariativeBoundText();
    } else if (!run.VariativeList().empty()) {
        TextWriterT writer(syntax);
        bool first = true;
        for (const CubeT &term : run.VariativeList()) {
            if (!first)
                writer.Append(", ");
            first = false;
            writer.Term([&](FormulaWriterT &w) { DescribeImplicant(w, term, n); });
        }
        variative = writer.Text();
    }
    // An empty necessary part reads "none", not 0: the primes exist, but none of them was put in
    // that list.
    text = "Prime implicants: " + ImplicantsText(run.SdnfList(), n, syntax, SignT::Disj) + "\n" +
           "Necessary part: " + (!necessary.empty() ? ImplicantsText(necessary, n, syntax, SignT::Disj) : "none") +
           "\n" + "Variative part: " + variative + "\n";
    return true;
}
