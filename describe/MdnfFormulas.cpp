#include "describe/MdnfFormulas.h"

#include "minimise/MdnfRun.h"
#include "table/TruthTable.h"

namespace {

// The implicants joined by disjunction; an implicant of no literal, which the
// report writes as "Constant 1.", is the constant.
void DescribeList(FormulaWriterT &writer, const ImpListT &list)
{
    bool first = true;
    for (const ImplicantT &implicant : list) {
        if (!first)
            writer.Sign(SignT::Disj);
        first = false;
        if (implicant.mask == 0)
            writer.Constant(true);
        else
            DescribeImplicant(writer, implicant);
    }
    if (first)
        writer.Constant(false);
}

} // namespace

void TellMdnfFormulas(const TruthTableT &table, DerivedResultsT &, FormulaVisitorT &visitor)
{
    MdnfRunT run(table);
    if (table.CountValue(true) == 0) {
        visitor.Formula("", [](FormulaWriterT &writer) { writer.Constant(false); });
        return;
    }
    if (run.Refuses())
        return;
    // The report's steps in its order; its drawing is not needed for its lists.
    run.CreateImplicants();
    run.StickImplicants();
    const bool minimise = run.SdnfList().Count() > 1;
    if (minimise)
        run.FindNecessaryPart();
    const ImpListT &necessary = minimise ? run.NecessaryList() : run.SdnfList();
    visitor.Summary("prime implicants and necessary part");
    visitor.Formula("prime implicants", [&](FormulaWriterT &writer) { DescribeList(writer, run.SdnfList()); });
    visitor.Formula("necessary part", [&](FormulaWriterT &writer) { DescribeList(writer, necessary); });
}

void DescribeImplicant(FormulaWriterT &writer, const ImplicantT &implicant)
{
    bool first = true;
    for (int bit = 7; bit >= 0; --bit) {
        if (!(implicant.mask & (1 << bit)))
            continue;
        if (!first)
            writer.Sign(SignT::Conj);
        first = false;
        writer.Literal(8 - bit, !(implicant.value & (1 << bit)));
    }
}

namespace {

// The implicants joined by `sign`; the constant 1 for a list that is it alone.
std::string ImplicantsText(const ImpListT &list, const TextSyntaxT &syntax, SignT sign)
{
    if (list.Count() == 1 && list.begin()->mask == 0)
        return "1";
    TextWriterT writer(syntax);
    bool first = true;
    for (const ImplicantT &implicant : list) {
        if (!first)
            writer.AppendSign(sign);
        first = false;
        writer.Term([&](FormulaWriterT &term) { DescribeImplicant(term, implicant); });
    }
    return writer.Text();
}

} // namespace

bool WriteMdnfText(const TruthTableT &table, DerivedResultsT &, const TextSyntaxT &syntax, std::string &text)
{
    MdnfRunT run(table);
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
    const bool minimise = run.SdnfList().Count() > 1;
    if (minimise) {
        run.FindNecessaryPart();
        run.FindVariativePart();
    }
    const ImpListT &necessary = minimise ? run.NecessaryList() : run.SdnfList();
    std::string variative = "none";
    if (run.VariativeBoundPassed()) {
        variative = run.VariativeBoundText();
    } else if (run.VariativeList().Count() > 0) {
        TextWriterT writer(syntax);
        bool first = true;
        for (const ImplicantT &term : run.VariativeList()) {
            if (!first)
                writer.Append(", ");
            first = false;
            writer.Term([&](FormulaWriterT &w) { DescribeImplicant(w, term); });
        }
        variative = writer.Text();
    }
    text = "Prime implicants: " + ImplicantsText(run.SdnfList(), syntax, SignT::Disj) + "\n" +
           "Necessary part: " + (necessary.Count() > 0 ? ImplicantsText(necessary, syntax, SignT::Disj) : "none") +
           "\n" + "Variative part: " + variative + "\n";
    return true;
}
