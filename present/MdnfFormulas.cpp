#include "MdnfFormulas.h"

#include "MdnfReport.h"
#include "MdnfRun.h"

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

void TellMdnfFormulas(const TruthTableT &table, FormulaVisitorT &visitor)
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
