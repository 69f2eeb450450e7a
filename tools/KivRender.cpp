// kiv-render: draws a truth table as one of the program's presentations without
// a window, on a surface the size of the main window's initial view, and writes
// the picture and/or the trace of its drawing operations.

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "FormulaSurface.h"
#include "HeadlessHost.h"
#include "Pictures.h"
#include "Presentations.h"
#include "TableLoader.h"
#include "Trace.h"

namespace {

// The usage text, with the forms of the presentation list.
std::string Usage()
{
    std::string forms;
    for (const PresentationT &presentation : Presentations())
        forms += (forms.empty() ? "" : ", ") + std::string(presentation.name);
    return "Usage: kiv-render TABLE FORM [-o OUT] [--trace] [--workdir DIR]\n"
           "       kiv-render --help\n"
           "\n"
           "Draws the truth table in the table file TABLE as FORM, exactly as the Kiv window\n"
           "draws it at its initial size (a 364 x 424 view).\n"
           "\n"
           "FORM is one of " +
           forms +
           ".\n"
           "\n"
           "  -o OUT         write the picture to OUT: PNG when OUT ends in .png, BMP otherwise\n"
           "  --trace        write the drawing operations to standard output, one a line:\n"
           "                   surface W H RANGE | fill X0 Y0 X1 Y1 | text X Y ADVANCE \"TEXT\" |\n"
           "                   line X0 Y0 X1 Y1 | sign NAME X Y | repaint\n"
           "  --workdir DIR  take Oblo.bmp and Signs/*.bmp from DIR (default: the current folder);\n"
           "                 a picture that does not load is a warning, and the drawing goes on\n"
           "                 without it and the pictures after it, as in the window\n"
           "  --help         show this text\n"
           "\n"
           "At least one of -o and --trace is needed.\n"
           "\n"
           "Exit status: 0 drawn and written; 1 the table did not load or OUT could not be\n"
           "written; 2 bad usage.\n";
}

// The window shows a message box for a row that no prime implicant covers;
// here it is a warning, and the report goes on as it does there.
class RenderHostT : public HeadlessHostT {
public:
    using HeadlessHostT::HeadlessHostT;
    void ShowNonCovered() override { std::fputs("kiv-render: warning: Error! Non-covered Implicant!!\n", stderr); }
};

struct OptionsT {
    std::string table;
    std::string form;
    std::string out;
    std::string workDir = ".";
    bool trace = false;
    bool help = false;
};

int UsageError(const std::string &problem)
{
    std::fprintf(stderr, "kiv-render: %s\n\n%s", problem.c_str(), Usage().c_str());
    return 2;
}

// Returns the error text, or "" when the arguments are good.
std::string ParseArguments(const std::vector<std::string> &args, OptionsT &options)
{
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--trace") {
            options.trace = true;
        } else if (arg == "-o" || arg == "--workdir") {
            if (i + 1 == args.size())
                return arg + " needs a value";
            (arg == "-o" ? options.out : options.workDir) = args[++i];
        } else if (arg.size() > 1 && arg[0] == '-') {
            return "unknown option " + arg;
        } else {
            positional.push_back(arg);
        }
    }
    if (options.help)
        return {};
    if (positional.size() != 2)
        return "expected TABLE and FORM";
    options.table = positional[0];
    options.form = positional[1];
    if (options.out.empty() && !options.trace)
        return "nothing to write: give -o OUT or --trace";
    return {};
}

bool EndsWithPng(const std::string &path) { return QString::fromStdString(path).endsWith(".png", Qt::CaseInsensitive); }

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    OptionsT options;
    if (const std::string problem = ParseArguments(args, options); !problem.empty())
        return UsageError(problem);
    if (options.help) {
        std::fputs(Usage().c_str(), stdout);
        return 0;
    }
    const PresentationT *form = FindPresentation(options.form);
    if (!form)
        return UsageError("unknown form " + options.form);

    TruthTableT table;
    if (const LoadResultT result = LoadTable(options.table, table); result.loadFailed) {
        std::fprintf(stderr, "%s: %s\n", options.table.c_str(), result.reason.c_str());
        return 1;
    }

    // Fonts need the application object; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int appArgc = 1;
    char *appArgv[] = {argv[0], nullptr};
    QGuiApplication app(appArgc, appArgv);

    PicturesT pictures;
    const QString workDir = QDir(QString::fromStdString(options.workDir)).absolutePath();
    if (const std::string warning = LoadPictures(workDir.toStdString(), pictures); !warning.empty())
        std::fprintf(stderr, "kiv-render: warning: %s\n", warning.c_str());

    TraceT trace;
    RenderHostT host(options.trace ? &trace : nullptr);
    FormulaSurfaceT surface(host, pictures, table);
    if (options.trace)
        surface.Canvas().SetTrace(&trace);
    form->draw(surface);

    if (options.trace)
        std::fputs(trace.Text().c_str(), stdout);
    if (!options.out.empty()) {
        try {
            PictureT(host.Picture()).SaveToFile(options.out, EndsWithPng(options.out) ? "png" : "bmp");
        } catch (const PictureErrorT &error) {
            std::fprintf(stderr, "kiv-render: %s\n", error.what());
            return 1;
        }
    }
    return 0;
}
