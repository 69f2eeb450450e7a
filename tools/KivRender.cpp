// kiv-render: draws a truth table, read from a table file or made from a
// formula, as one of the program's presentations without a window, on a
// surface the size of the main window's initial view, and writes the picture
// and/or the trace of its drawing operations; it also writes the table as a
// table file.

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "describe/CompareText.h"
#include "describe/DerivedResults.h"
#include "describe/PlaCubes.h"
#include "describe/Presentations.h"
#include "export/Export.h"
#include "export/SameFile.h"
#include "render/Crop.h"
#include "render/DrawPresentation.h"
#include "render/FormulaSurface.h"
#include "render/HeadlessHost.h"
#include "render/Pictures.h"
#include "render/Trace.h"
#include "table/FormulaParser.h"
#include "table/FormulaProgram.h"
#include "table/PlaReader.h"
#include "table/PlaWriter.h"
#include "table/TableLoader.h"
#include "table/TableWriter.h"
#include "tools/LongSearches.h"
#include "tools/StandardOutput.h"

namespace {

// What kiv-render is making when the memory runs out: "the table".
std::string memoryFor = "the table";

// Ends the process with _Exit, which runs no destructors and no exit handlers, since those might
// need memory again. The text to name is already in memoryFor, so nothing is built here; this is
// why memoryFor is set before each large step and not when it fails.
[[noreturn]] void OutOfMemory()
{
    std::fprintf(stderr, "kiv-render: not enough memory for %s\n", memoryFor.c_str());
    std::_Exit(1);
}

// The handler that was in place before main installed Terminate; null until then. Terminate hands
// on to it everything that is not a bad_alloc.
std::terminate_handler defaultTerminate = nullptr;

// A bad_alloc that meets a frame which lets no exception pass (inside Qt's
// paint engines, say) ends here instead of in an abort.
[[noreturn]] void Terminate()
{
    // current_exception() is null when terminate was called without an exception in flight.
    // Rethrowing is the way to learn the type: a bad_alloc ends in OutOfMemory, any other is
    // swallowed here and falls through to the default handler below.
    if (const std::exception_ptr escaped = std::current_exception()) {
        try {
            std::rethrow_exception(escaped);
        } catch (const std::bad_alloc &) {
            OutOfMemory();
        } catch (...) {
        }
    }
    defaultTerminate();
    // Reached only if the handler above returns; it keeps the promise of [[noreturn]].
    std::abort();
}

// "MDNF 16, MinDNF 12, ...": the most variables of the presentations that
// take fewer than any table, in the list's order.
std::string LimitsText()
{
    std::string text;
    // A maxVarCount of 0 marks a presentation without a limit of its own, so it is left out of the
    // list.
    for (const PresentationT &presentation : Presentations())
        if (presentation.maxVarCount != 0)
            text += (text.empty() ? "" : ", ") + std::string(presentation.name) + " " +
                    std::to_string(presentation.maxVarCount);
    return text;
}

// The usage text, with the forms of the presentation list.
std::string Usage()
{
    std::string forms;
    for (const PresentationT &presentation : Presentations())
        forms += (forms.empty() ? "" : ", ") + std::string(presentation.name);
    // Only the form names and their limits are filled in from the presentation list. The other
    // numbers, such as 30 variables, scale 1 to 4 and the exit statuses, are written out, so a
    // change to MaxVarCount, MaxExportScale or the statuses returned by Run and main has to be
    // carried over here by hand.
    return "Usage: kiv-render [OPTIONS] [--] TABLE FORM\n"
           "       kiv-render [OPTIONS] --formula EXPR [--dont-care EXPR] [--vars N] [--] [FORM]\n"
           "       kiv-render --save-table OUT [OPTIONS] [--] TABLE [FORM]\n"
           "       kiv-render --compare EXPR [--] TABLE\n"
           "       kiv-render --help\n"
           "\n"
           "Draws the truth table in the table file TABLE as FORM, exactly as the Kiv window\n"
           "draws it at its initial size (a 364 x 424 view). With --formula, the table is\n"
           "the function of the formula EXPR instead, as File > New from Formula makes it.\n"
           "\n"
           "FORM is one of " +
           forms +
           ".\n"
           "A FORM that does not take the table declines it: the reason on standard\n"
           "error, nothing written and exit status 1, whatever the output. Formula takes\n"
           "only the table of --formula (it draws that formula as it was typed), ANF and\n"
           "Properties only a table without don't-cares; these take tables of at most so\n"
           "many variables, the others all (up to 30):\n"
           "  " +
           LimitsText() +
           ".\n"
           "\n"
           "  -o OUT         write the picture to OUT, in the format its extension names\n"
           "                 (.png, .svg, .pdf or .bmp; BMP for any other name);\n"
           "                 OUT - is standard output\n"
           "  --format F     the picture's format, whatever OUT is called (with -o -: bmp\n"
           "                 unless F says otherwise): bmp or png, a picture in pixels;\n"
           "                 svg or pdf, the drawing as vectors (texts as text, bars as\n"
           "                 lines, the signs as shapes), a PDF as one page of the\n"
           "                 picture's size, a point for a pixel\n"
           "  --scale K      draw a BMP or PNG picture K times as large (1 to 4, default\n"
           "                 1: the window's own pixels), the font and the signs scaled\n"
           "  --crop         cut the picture of -o to what is drawn, with a white margin of\n"
           "                 10 px on every side, as Export, Copy and Print do (without\n"
           "                 it, the whole surface, as Write Image writes it)\n"
           "  --text         write the formula to standard output as text, one line (UTF-8:\n"
           "                 \u00ac \u2227 \u2228 \u2295 \u2261 \u2192 \u2193); MDNF and PrimeChart as labelled\n"
           "                 lines, MinDNF and MinCNF a line for each form, ANF the\n"
           "                 Zhegalkin polynomial on one line, Properties its eight\n"
           "                 lines (T0, T1, S, M, L, complete alone, dummy variables,\n"
           "                 rows with F = 1), Formula the formula with the fewest\n"
           "                 brackets that read back to it\n"
           "  --latex        the same as LaTeX math, without $\n"
           "  --check        write whether the formula drawn, evaluated on every row, equals F:\n"
           "                 \"Checked: equal to F on all 8 rows.\", \"Check failed: row 3 gives 0,\n"
           "                 the table has 1.\" (exit status 1) or \"Not checked: too large.\"\n"
           "  --trace        write the drawing operations to standard output, one a line:\n"
           "                   surface W H RANGE | fill X0 Y0 X1 Y1 | text X Y ADVANCE \"TEXT\" |\n"
           "                   line X0 Y0 X1 Y1 | sign NAME X Y | repaint | pen #RRGGBB |\n"
           "                   shade X0 Y0 X1 Y1 #RRGGBB | frame X0 Y0 X1 Y1 WIDTH SIDES\n"
           "  --formula EXPR the table of the formula EXPR in the place of TABLE: variables\n"
           "                 X1 to X30, constants 0 and 1, parentheses and, from the tightest\n"
           "                 binding: \u00ac ! ~ (' after), \u2193 and \u2191, \u2227 & *, \u2228 | + with "
           "\u2295 ^,\n"
           "                 \u2192 ->, \u2261 <-> =; a formula that does not read is an error\n"
           "                 naming its column\n"
           "  --dont-care EXPR\n"
           "                 with --formula: the rows where EXPR is 1 become don't-cares,\n"
           "                 as New from Formula's \"don't care where\" makes them\n"
           "  --vars N       the formula's table has N variables (1 to 30; not fewer than\n"
           "                 its highest variable, which is the default)\n"
           "  --save-table OUT\n"
           "                 write the table to the table file OUT as Save Table does: the\n"
           "                 shortest of All, Ones and Zeroes (with - or DontCares for the\n"
           "                 rows not given), replacing OUT only once it is written whole;\n"
           "                 an OUT named *.pla gets a PLA of .type fd: the ON-set as the\n"
           "                 cubes of the first minimal DNF (as minterms past 12\n"
           "                 variables), the don't-cares as minterms; without FORM nothing\n"
           "                 is drawn\n"
           "  --compare EXPR check the formula EXPR, as an answer, against the table TABLE\n"
           "                 (no FORM; EXPR of no more variables than TABLE has) and write,\n"
           "                 as Tools > Check a Formula says it: \"Equal to F on all 16\n"
           "                 rows.\" or \"Differs from F on 3 of 16 rows: 2, 5, 9.\" (at most\n"
           "                 ten rows, then \", ...\"); when equal, whether it is a DNF or a\n"
           "                 CNF and how long against a minimal one (\"It is a minimal DNF\n"
           "                 (7 literals).\", \"It is a CNF with 6 literals; a minimal CNF\n"
           "                 has 4.\", \"It is neither a DNF nor a CNF.\") and whether it is\n"
           "                 the DSNF or the KSNF of F; exit status 0 equal, 1 not\n"
           "  --time-limit SECONDS\n"
           "                 bound every search for the minimal forms (MinDNF, MinCNF,\n"
           "                 KMap, PrimeChart, --compare) to SECONDS (a number above 0,\n"
           "                 such as 1 or 0.5); without it, tables of up to 8 variables\n"
           "                 are minimised exactly however long that takes, and 9 to 12\n"
           "                 have 2 s. A search stopped so draws and writes the best form\n"
           "                 found, titled \"not proven minimal\", and standard error says\n"
           "                 \"kiv-render: not proven minimal: stopped after 1.0 s; the\n"
           "                 fewest literals are at least 171\"\n"
           "  --workdir DIR  take Oblo.bmp and Signs/*.bmp from DIR. Without it, the start picture\n"
           "                 and the signs each come from the current folder when it has them,\n"
           "                 else from share/kiv-zerarodar beside the bin/ folder that\n"
           "                 kiv-render runs from; a picture that does not load is a warning,\n"
           "                 and the drawing goes on without it and the pictures after it, as\n"
           "                 in the window\n"
           "  --help         show this text\n"
           "  --             the arguments after it are TABLE and FORM, even when they\n"
           "                 begin with -\n"
           "\n"
           "With FORM, at least one of -o, --trace, --text, --latex and --check is needed;\n"
           "only one of them can write to standard output. A picture is never written over\n"
           "the table file itself.\n"
           "\n"
           "TABLE is a table file: N, then All and 2^N values 0, 1 or - (a don't-care),\n"
           "or Ones or Zeroes and a list of rows, which DontCares and a list of the rows\n"
           "not given may follow (4 Ones 1 3 5 DontCares 10 11 12 13 14 15). A TABLE\n"
           "named *.pla is read as a PLA of one output (.i, .o 1, .ilb, .ob, .p, .type f,\n"
           "fd, fr or fdr, cubes of 0 1 -, .e). TABLE - reads a table file from standard\n"
           "input.\n"
           "\n"
           "A search that passes a second shows its progress on standard error when that\n"
           "is a terminal, once a second, on one line cleared at its end (\"searching:\n"
           "best 181 literals, at least 171, 3 s\"). Ctrl+C (SIGINT) or SIGTERM during a\n"
           "search stops it as the time limit does: the best form found is drawn and\n"
           "written, standard error says \"not proven minimal: stopped by SIGINT after\n"
           "...\", and the exit status is 130 (SIGTERM: 143); a second one, or one outside\n"
           "a search, ends kiv-render at once.\n"
           "\n"
           "Exit status: 0 drawn and written; 1 the table did not load, the formula did not\n"
           "read, FORM declines the table, the picture could not be drawn, the memory ran\n"
           "out, OUT or standard output could not be written, the check failed,\n"
           "or the formula of --compare is not F; 2 bad usage, also -o and --save-table\n"
           "naming one file by any path; 130 (143) drawn and written after SIGINT (SIGTERM)\n"
           "stopped a search.\n";
}

// The window shows a message box for a row that no prime implicant covers;
// here it is a warning, and the report goes on as it does there.
class RenderHostT : public HeadlessHostT {
public:
    using HeadlessHostT::HeadlessHostT;
    void ShowNonCovered() override { std::fputs("kiv-render: warning: Error! Non-covered Implicant!!\n", stderr); }
};

// Filled by ParseArguments, then only read by Run and WritePicture. In the plain strings, empty
// means not given. Where an empty value must be told from a missing option, the field is an
// optional or, for the formula, has the flag fromFormula beside it.
struct OptionsT {
    std::string table;
    std::string form;
    // The path of the picture, "-" for standard output, empty for no picture.
    std::string out;
    // Not given: each picture set from the current or the installed folder.
    std::optional<std::string> workDir;
    // The table is the formula's rather than a file's.
    bool fromFormula = false;
    std::string formula;
    // The formula whose rows at 1 are don't-cares, with --formula.
    std::optional<std::string> dontCare;
    // The formula of --compare; set with it.
    std::optional<std::string> compare;
    // The variables asked for with --vars; 0 for the formula's own.
    int vars = 0;
    std::string saveTable;
    // The name as typed; ParseArguments refuses one that is not among ExportFormats().
    std::string format;
    // Kept as text; once ParseArguments has returned without an error it is exactly one digit,
    // which WritePicture turns into a number.
    std::optional<std::string> scale;
    // Seconds that every minimal-forms search may take.
    std::optional<double> timeLimit;
    bool trace = false;
    bool check = false;
    bool crop = false;
    // The formula as text instead of, or beside, the picture.
    const TextSyntaxT *text = nullptr;
    bool help = false;
};

// The format asked for, else the one OUT's name says, else BMP.
ExportFormatT PictureFormat(const OptionsT &options)
{
    // --format wins over the name: -o a.svg --format png gives a PNG. The fallback to BMP does not
    // hide a mistyped format, because ParseArguments checks the name before it first calls this
    // function.
    if (!options.format.empty())
        return ExportFormatOfName(options.format).value_or(ExportFormatT::Bmp);
    // Settled before the path is looked at, since "-" is no file name and has no extension to go
    // by.
    if (options.out == "-")
        return ExportFormatT::Bmp;
    return ExportFormatOfPath(options.out).value_or(ExportFormatT::Bmp);
}

int UsageError(const std::string &problem)
{
    // Returns the status instead of exiting, so that main still runs its closing steps on standard
    // output.
    std::fprintf(stderr, "kiv-render: %s\n\n%s", problem.c_str(), Usage().c_str());
    return 2;
}

// Returns the error text, or "" when the arguments are good.
std::string ParseArguments(const std::vector<std::string> &args, OptionsT &options)
{
    // The arguments that are not options, in their order. Which of them is TABLE and which is FORM
    // is decided after the loop, because --formula changes their meaning and may stand anywhere on
    // the line.
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--help" || arg == "-h") {
            // The loop goes on after --help, so a later unknown option or bad value is still
            // reported in place of the help text.
            options.help = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "--check") {
            options.check = true;
        } else if (arg == "--crop") {
            options.crop = true;
        } else if (arg == "--text" || arg == "--latex") {
            // Also refuses the same option given twice, since the first one has already set the
            // pointer.
            if (options.text)
                return "one of --text and --latex";
            options.text = arg == "--text" ? &PlainTextSyntax : &LatexSyntax;
        } else if (arg == "-o" || arg == "--workdir" || arg == "--format" || arg == "--formula" || arg == "--vars" ||
                   arg == "--dont-care" || arg == "--save-table" || arg == "--scale" || arg == "--compare" ||
                   arg == "--time-limit") {
            if (i + 1 == args.size())
                return arg + " needs a value";
            // The next argument is taken as the value whatever it looks like: -o --trace names a
            // file "--trace". Stepping i here keeps the loop from reading the value again as an
            // argument of its own.
            const std::string &value = args[++i];
            if (arg == "--vars") {
                int n = 0;
                // from_chars skips no blanks, takes no plus sign and stops at the first character
                // that is not a digit. Comparing its end with the end of the value therefore
                // refuses "3x", which would otherwise pass as 3; an empty or overflowing value
                // comes back as an error.
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
                if (error != std::errc() || end != value.data() + value.size() || n < 1 || n > TruthTableT::MaxVarCount)
                    return "--vars takes a number from 1 to " + std::to_string(TruthTableT::MaxVarCount) + ", not " +
                           value;
                options.vars = n;
            } else if (arg == "--time-limit") {
                double seconds = 0;
                // from_chars reads "inf" and "nan" as numbers, hence the test with isfinite. It
                // ignores the locale, so the decimal sign is a point: 0.5 is read whole, while
                // "0,5" stops at the comma and is refused.
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), seconds);
                if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(seconds) ||
                    seconds <= 0 || seconds > 1e9)
                    return "--time-limit takes a number of seconds above 0, not " + value;
                options.timeLimit = seconds;
            } else if (arg == "--formula") {
                // Set apart from the text, so that an empty EXPR still counts as --formula and
                // reaches the parser rather than being taken for a missing option.
                options.fromFormula = true;
                options.formula = value;
            } else if (arg == "--compare") {
                options.compare = value;
            } else if (arg == "--dont-care") {
                options.dontCare = value;
            } else if (arg == "--workdir") {
                options.workDir = value;
            } else if (arg == "--scale") {
                options.scale = value;
            } else {
                (arg == "-o" ? options.out : arg == "--format" ? options.format : options.saveTable) = value;
            }
        } else if (arg == "--") {
            // Everything after "--" is taken as it stands, which is how a table file whose name
            // begins with a dash can be given. The marker itself is not kept.
            positional.insert(positional.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not come here: it is one character long and is kept as a positional
            // argument, the TABLE read from standard input.
            return "unknown option " + arg;
        } else {
            positional.push_back(arg);
        }
    }
    // Help needs no table or form, so the rules on how options go together are not applied to it.
    if (options.help)
        return {};
    // --compare is settled on its own and returns before the rules for drawing and saving, which
    // would demand a FORM or an output. --time-limit stays allowed with it, as a comparison may
    // search for minimal forms.
    if (options.compare) {
        if (options.fromFormula || options.vars != 0 || options.dontCare)
            return "--compare checks a formula against TABLE: no --formula, --dont-care or --vars";
        if (positional.size() != 1)
            return "--compare needs TABLE and no FORM";
        if (!options.saveTable.empty() || !options.out.empty() || options.trace || options.text || options.check ||
            !options.format.empty() || options.scale || options.crop)
            return "--compare writes its lines alone: no -o, --format, --scale, --crop, --trace, --text, --latex, "
                   "--check or --save-table";
        options.table = positional[0];
        return {};
    }
    const bool saving = !options.saveTable.empty();
    if (options.fromFormula) {
        if (positional.size() > 1)
            return "--formula takes the place of TABLE: expected FORM at most";
        if (positional.empty() && !saving)
            return "nothing to do: give FORM or --save-table OUT";
    } else {
        if (options.vars != 0)
            return "--vars goes with --formula";
        if (options.dontCare)
            return "--dont-care goes with --formula";
        // With --save-table a TABLE alone is enough; in every other case here both arguments are
        // required.
        if (positional.size() != 2 && !(saving && positional.size() == 1))
            return "expected TABLE and FORM";
        options.table = positional[0];
    }
    // FORM is present when there is one argument more than the table needs: one with --formula,
    // two without. For --save-table OUT TABLE the count is 1 instead of 2, so form stays empty and
    // Run stops after saving.
    if (positional.size() == (options.fromFormula ? 1u : 2u))
        options.form = positional.back();
    if (options.saveTable == "-")
        return "--save-table writes a file, not standard output";
    // From here on a FORM and something to write must come together; either without the other is a
    // usage error. Saving a table does not count as writing, since it needs no FORM.
    const bool writing = !options.out.empty() || options.trace || options.text || options.check;
    if (options.form.empty() && writing)
        return "-o, --trace, --text, --latex and --check need FORM";
    if (!options.form.empty() && !writing)
        return "nothing to write: give -o OUT, --trace, --text, --latex or --check";
    // Each condition counts as 0 or 1, and more than one is refused because the outputs would be
    // mixed in one stream. -o - with --text makes 2 and fails; -o a.png with --text makes 1 and
    // passes.
    if (int{options.out == "-"} + int{options.trace} + int{options.text != nullptr} + int{options.check} > 1)
        return "only one of -o -, --trace, --text, --latex and --check can write to standard output";
    // Asked only when both names are paths. Without this test the picture, written later, would
    // replace the table just saved.
    if (saving && !options.out.empty() && options.out != "-" && SameSavedFile(options.out, options.saveTable))
        return "-o and --save-table name the same file";
    // Must stay ahead of the test of --scale, which calls PictureFormat: there an unknown name
    // would quietly become BMP.
    if (!options.format.empty() && std::ranges::none_of(ExportFormats(), [&](const ExportFormatInfoT &info) {
            return options.format == info.name;
        }))
        return "unknown format " + options.format + " (" + ExportFormatNames() + ")";
    if (options.crop && options.out.empty())
        return "--crop needs a picture: give -o OUT";
    if (options.scale) {
        if (options.out.empty())
            return "--scale needs a picture: give -o OUT";
        // Asks for the format that will really be used, whether it comes from --format or from the
        // name: -o a.svg --scale 2 is refused, but with --format png it is accepted.
        if (!HasScale(PictureFormat(options)))
            return std::string("--scale is for BMP and PNG pictures, not ") + ExportFormatName(PictureFormat(options));
        // Compares characters, so the value must be a single digit between the two limits; "2.0",
        // "02" and an empty value are refused by the length. WritePicture relies on this when it
        // subtracts '0'.
        if (options.scale->size() != 1 || (*options.scale)[0] < '0' + MinExportScale ||
            (*options.scale)[0] > '0' + MaxExportScale)
            return "--scale must be 1, 2, 3 or 4, not " + *options.scale;
    }
    return {};
}

// kiv-render's standard error is for its own messages; Qt's notes about the
// environment (a missing XDG_RUNTIME_DIR, say) are no concern of its user.
void QuietQtMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Qt's own check of an allocation ends the program with this message.
    if (type == QtFatalMsg && message.startsWith(QLatin1String("Out of memory")))
        OutOfMemory();
    // Messages below fatal are dropped. After a fatal one Qt ends the program itself as soon as
    // this handler returns, so its reason is printed here.
    if (type == QtFatalMsg)
        std::fprintf(stderr, "kiv-render: %s\n", message.toLocal8Bit().constData());
}

// Finds the minimal forms into `derived` ahead of their use, so that a signal
// stops the search rather than kiv-render, and says where they are not
// proven minimal.
void SearchMinimalForms(const TruthTableT &table, bool termValue, DerivedResultsT &derived)
{
    // Forms already held by `derived` are not searched for again, so callers may ask without
    // knowing whether an earlier step did.
    if (derived.HasMinimalForms(table, termValue))
        return;
    const MinimalFormsT *forms = nullptr;
    {
        // Lives only for the search: the inner block ends it before the message below is printed.
        // Work that can take long belongs inside this block, and output outside it.
        const SearchScopeT search;
        forms = &derived.MinimalForms(table, termValue);
    }
    // A search cut short still leaves usable forms, so this is only a note on standard error; it
    // does not change the exit status by itself.
    if (!forms->proven)
        std::fprintf(stderr, "kiv-render: %s\n", NotProvenMessage(*forms).c_str());
}

// --compare: the lines of Check a Formula on standard output; 0 when the
// formula is F, 1 when not or when it cannot be checked.
int Compare(const std::string &formula, const TruthTableT &table, DerivedResultsT &derived)
{
    const FormulaParseResultT parsed = ParseFormula(formula);
    if (parsed.parseFailed) {
        std::fprintf(stderr, "kiv-render: %s\n", parsed.error.c_str());
        return 1;
    }
    // A non-empty text is the reason why this formula cannot be compared with this table. It goes
    // to standard error with status 1, like a formula that does not read, and standard output
    // stays empty.
    if (const std::string refusal = CompareRefusal(parsed.formula, table); !refusal.empty()) {
        std::fprintf(stderr, "kiv-render: %s\n", refusal.c_str());
        return 1;
    }
    const FormulaComparedT compared = CompareFormula(parsed.formula, table);
    // Looks at both term values and searches only for those that the result of the comparison
    // calls for. This has to come before CompareLines, which is given the same `derived` and can
    // then use the forms found under the search scope.
    for (const bool termValue : {true, false})
        if (NeedsMinimalForms(compared, table, termValue))
            SearchMinimalForms(table, termValue, derived);
    for (const std::string &line : CompareLines(compared, table, derived))
        WriteStandardOutput(line + "\n");
    // The status follows the equality alone; whether the formula is also minimal is told in the
    // lines and does not count here.
    return compared.Equal() ? 0 : 1;
}

// Writes the picture to OUT; returns false after saying why.
bool WritePicture(const DisplayListT &list, const QImage &picture, const OptionsT &options)
{
    // ParseArguments has left exactly one digit in scale, so '3' - '0' gives 3; without the option
    // the scale is 1.
    const ExportOptionsT exported{.format = PictureFormat(options),
                                  .scale = options.scale ? (*options.scale)[0] - '0' : 1};
    std::string format = ExportFormatName(exported.format);
    // Holds for the letters a to z only: 'p' is 112, and 112 - 97 + 65 = 80 is 'P'. A format name
    // with a digit in it would come out garbled and would need another way.
    std::ranges::transform(format, format.begin(), [](char c) { return static_cast<char>(c - 'a' + 'A'); });
    // Set before the export begins, so that both the catch below and OutOfMemory name the picture.
    memoryFor = "the " + format + " picture";
    try {
        if (options.out == "-") {
            // Nothing can be written where nothing was open; the end says so.
            if (StandardOutputClosed())
                return WriteStandardOutput({});
            // Unbuffered: a failed write leaves nothing for the close to retry.
            QFile out;
            // DontCloseHandle leaves descriptor 1 open when `out` is destroyed; main still has to
            // finish standard output after Run.
            if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::DontCloseHandle))
                throw PictureErrorT("Cannot write standard output");
            ExportDrawing(list, picture, exported, out, "standard output");
        } else {
            ExportDrawing(list, picture, exported, options.out);
        }
    } catch (const std::runtime_error &error) {
        std::fprintf(stderr, "kiv-render: %s\n", error.what());
        return false;
    } catch (const std::bad_alloc &) {
        // bad_alloc is not a runtime_error and needs its own catch. Handled here, it gives the
        // caller the same false as any other failed write.
        std::fprintf(stderr, "kiv-render: not enough memory for %s\n", memoryFor.c_str());
        return false;
    }
    return true;
}

// Does the whole job and returns the exit status; it never exits by itself, so main can always
// finish standard output. The order matters: usage errors come first, then the table is made, the
// form may decline it, the table is saved, the minimal forms are found, and only then are text,
// drawing, trace, picture and check produced. A failure at one step leaves the later ones undone.
int Run(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    OptionsT options;
    if (const std::string problem = ParseArguments(args, options); !problem.empty())
        return UsageError(problem);
    if (options.help) {
        WriteStandardOutput(Usage());
        return 0;
    }
    // Null means that no FORM was given, which ParseArguments lets through only for --compare,
    // --save-table and --help. A name that is not found is an error, told apart by options.form
    // not being empty.
    const PresentationT *form = options.form.empty() ? nullptr : FindPresentation(options.form);
    if (!options.form.empty() && !form)
        return UsageError("unknown form " + options.form);
    // Asked before the table is read, and only when both can be files: a formula has no table
    // file, and "-" as OUT is no path. It is a refusal with status 1, not a usage error.
    if (!options.fromFormula && !options.out.empty() && options.out != "-" &&
        SameExistingFile(options.table, options.out)) {
        std::fputs("kiv-render: Write Image would replace the table file itself.\n", stderr);
        return 1;
    }

    TruthTableT table;
    // A PLA's names of its inputs and output, written back to a PLA.
    PlaNamesT plaNames;
    if (options.fromFormula) {
        // vars is 0 when --vars was not given; the least count handed to the parser is then 1, the
        // smallest that --vars itself accepts.
        const FormulaParseResultT parsed = ParseFormula(options.formula, std::max(options.vars, 1));
        if (parsed.parseFailed) {
            std::fprintf(stderr, "kiv-render: %s\n", parsed.error.c_str());
            return 1;
        }
        std::optional<FormulaT> dontCare;
        if (options.dontCare) {
            FormulaParseResultT where = ParseFormula(*options.dontCare, std::max(options.vars, 1));
            if (where.parseFailed) {
                std::fprintf(stderr, "kiv-render: --dont-care: %s\n", where.error.c_str());
                return 1;
            }
            dontCare = std::move(where.formula);
        }
        // The highest variable in either formula counts. With --vars 2, the formula X1 and the
        // don't-care X3 give 3, which is more than 2, and the run ends as a usage error instead of
        // making a larger table than was asked for.
        const int32_t highest = std::max(parsed.formula.HighestVariable(), dontCare ? dontCare->HighestVariable() : 0);
        if (options.vars != 0 && highest > options.vars)
            return UsageError("--vars " + std::to_string(options.vars) + " is fewer than the formula's X" +
                              std::to_string(highest));
        // A copy, because `parsed` is const while the count of variables may still have to be
        // raised before the formula is moved into the table.
        FormulaT function = parsed.formula;
        // The two formulas' table has the variables of the higher one.
        if (dontCare)
            function.SetMinVarCount(std::max(function.VarCount(), dontCare->VarCount()));
        MakeFormulaTable(std::move(function), table);
        if (dontCare) {
            // Raised to the table's count so that both formulas are taken over the same rows. For
            // the formula X1 & X2 with the don't-care X4 the table has four variables, 16 rows,
            // and X4 is evaluated on all of them.
            dontCare->SetMinVarCount(table.VarCount());
            MarkDontCares(*dontCare, table);
        }
    } else {
        // "-" is tested first and so is never taken for a path; from standard input only a table
        // file is read, not a PLA. Only LoadPla fills plaNames; for the other sources, --formula
        // included, the names stay as constructed.
        const LoadResultT result = options.table == "-"       ? LoadTableFromStream(stdin, table)
                                   : IsPlaPath(options.table) ? LoadPla(options.table, table, &plaNames)
                                                              : LoadTable(options.table, table);
        if (result.loadFailed) {
            std::fprintf(stderr, "%s: %s\n", options.table.c_str(), result.reason.c_str());
            return 1;
        }
        // The table did load here, so this is a warning and the run goes on with what was read.
        if (!result.stoppedAt.empty())
            std::fprintf(stderr, "kiv-render: warning: %s: reading stopped at %s\n", options.table.c_str(),
                         result.stoppedAt.c_str());
    }

    // The text, the drawing and the check ask for the same minimal forms.
    DerivedResultsT derived;
    // Has to come before the first request for minimal forms. All later steps share `derived`, so
    // the time limit holds for each search made through it.
    derived.SetSearchOptions(SearchOptions(options.timeLimit));
    // Leaves before anything that needs a form: with --compare there is no FORM, and
    // ParseArguments has refused the options for output.
    if (options.compare)
        return Compare(*options.compare, table, derived);

    // A form that does not apply to the table writes nothing, the table
    // neither.
    if (form) {
        if (const RefusalT refusal = PresentationDeclines(*form, table); refusal.Refuses()) {
            std::fprintf(stderr, "kiv-render: %s\n", refusal.reason.c_str());
            return 1;
        }
    }
    // The text, the drawing, the check and a PLA's cubes ask for the same
    // minimal forms.
    if (!options.saveTable.empty()) {
        // Both returns must have the same type, as the lambda's result type is deduced from them.
        // The cubes are handed over by pointer into the local optional, which lives until SavePla
        // has returned; null tells it that there are none.
        const auto save = [&] {
            if (!IsPlaPath(options.saveTable))
                return SaveTable(options.saveTable, table);
            const std::optional<std::vector<PlaCubeT>> cubes = PlaOnCubes(table, derived);
            return SavePla(options.saveTable, table, cubes ? &*cubes : nullptr, plaNames);
        };
        if (const SaveResultT saved = save(); saved.saveFailed) {
            std::fprintf(stderr, "kiv-render: Cannot save %s: %s\n", options.saveTable.c_str(), saved.reason.c_str());
            return 1;
        }
    }
    // Only the table was to be saved; ParseArguments has made sure that no output was asked for
    // without a FORM.
    if (!form)
        return 0;

    // A table with more variables than the form's minimalFormsUpTo gets no search here. Doing this
    // ahead of the text, the drawing and the check lets all three find the result in `derived`,
    // and puts the search where a signal can stop it.
    if (table.VarCount() <= form->minimalFormsUpTo)
        SearchMinimalForms(table, form->termValue, derived);
    if (options.text) {
        memoryFor = "the text";
        std::string text;
        // `text` has two uses: the presentation when the call succeeds, the reason when it returns
        // false.
        if (!WritePresentation(*form, table, derived, *options.text, text)) {
            std::fprintf(stderr, "kiv-render: %s\n", text.c_str());
            return 1;
        }
        WriteStandardOutput(text);
        // Text alone ends here and never creates the application object. Only -o can still be
        // waiting, since --trace and --check may not be combined with --text or --latex.
        if (options.out.empty())
            return 0;
    }

    // Fonts need the application object; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application object is made, so that messages from its construction go
    // through the handler too.
    qInstallMessageHandler(QuietQtMessages);
    // QGuiApplication keeps references to argc and argv, so both must live as long as `app`;
    // declared before it, they are destroyed after it. Only the program's name is passed on, which
    // keeps Qt from reading kiv-render's own arguments as options of its own.
    int appArgc = 1;
    char *appArgv[] = {argv[0], nullptr};
    QGuiApplication app(appArgc, appArgv);

    // Turns Qt's paths into the file system's encoding, the form in which std::string paths are
    // passed around here.
    const auto local = [](const QString &path) { return QFile::encodeName(path).toStdString(); };
    // A --workdir serves for both the start picture and the signs, and is made absolute first. The
    // other branch asks for applicationDirPath(), which needs the application object, so this
    // cannot move above `app`.
    const PictureFoldersT folders =
        options.workDir ? OneFolder(local(QDir(QFile::decodeName(options.workDir->c_str())).absolutePath()))
                        : ChoosePictureFolders(local(QDir::currentPath()),
                                               InstalledDataFolder(local(QCoreApplication::applicationDirPath())));
    PicturesT pictures;
    // Missing pictures do not end the run: the text is a warning, and the drawing goes on with
    // whatever `pictures` holds.
    if (const std::string warning = LoadPictures(folders, pictures); !warning.empty())
        std::fprintf(stderr, "kiv-render: warning: %s\n", warning.c_str());

    memoryFor = "the drawing";
    TraceT trace;
    // The host and the surface's canvas are given the same trace, and only with --trace. `trace`
    // is declared before both, so it outlives the pointers they were handed; keep that order, and
    // likewise the host, pictures and table ahead of the surface.
    RenderHostT host(options.trace ? &trace : nullptr);
    FormulaSurfaceT surface(host, pictures, table);
    if (options.trace)
        surface.Canvas().SetTrace(&trace);
    try {
        DrawPresentation(*form, surface, derived);
    } catch (const SurfaceAllocationErrorT &error) {
        // A surface that could not be allocated ends the run with status 1 before any trace,
        // picture or check is written. A table saved earlier stays.
        std::fprintf(stderr, "kiv-render: %s\n", error.what());
        return 1;
    }

    if (options.trace) {
        memoryFor = "the trace";
        WriteStandardOutput(trace.Text());
    }
    // The painted image shows the whole surface and would not match a cropped drawing, so with
    // --crop an empty QImage is passed and the cropped display list is the only source. Without it
    // both the list and the painted pixels go along.
    if (!options.out.empty() &&
        !(options.crop ? WritePicture(CroppedDrawing(surface.Canvas().DisplayList()), QImage(), options)
                       : WritePicture(surface.Canvas().DisplayList(), host.Painted(), options)))
        return 1;
    if (options.check) {
        memoryFor = "the check";
        // Comes after the drawing because CapReached() is asked of the surface that was drawn on.
        // The picture is already written by now, so a failed check gives status 1 but does not
        // take it back.
        const FormulaCheckT check = CheckPresentation(*form, table, derived, surface.CapReached());
        WriteStandardOutput(check.Text() + "\n");
        return check.Failed() ? 1 : 0;
    }
    return 0;
}

} // namespace

// Sets up the handlers, runs the job and settles the final status, in which a failure of standard
// output comes first, then Run's own failure, then a signal.
int main(int argc, char **argv)
{
    // These three steps come before Run, so that they are in force for all of its work, from the
    // parsing of arguments on. set_terminate returns the handler it replaces, which Terminate
    // needs to pass on what it does not handle.
    GuardStandardOutput();
    CatchStopSignals();
    defaultTerminate = std::set_terminate(Terminate);
    int status = 1;
    try {
        status = Run(argc, argv);
    } catch (const std::bad_alloc &) {
        // Nothing that was being written is left behind: the files replaced
        // are renamed into place only when written whole.
        std::fprintf(stderr, "kiv-render: not enough memory for %s\n", memoryFor.c_str());
        status = 1;
    }
    // Done even after a failure, and decisive: output that did not get through gives 1 whatever
    // Run returned, even when a signal had stopped a search.
    if (!FinishStandardOutput())
        return 1;
    // Stopped by a signal, but written: the status tells the signal.
    if (status == 0 && CaughtStopSignal() != 0)
        return 128 + CaughtStopSignal();
    // Also the way out for a failed run that had caught a signal: it keeps its own status. Only a
    // success becomes 128 plus the signal, so SIGINT (2) gives 130 and SIGTERM (15) gives 143.
    return status;
}
