/*
 * Starts the program: answers the informational options, checks the command line, then opens the
 * main window, with a table if one was named. Wrong usage prints to stderr and returns 2 before a
 * window is made.
 */
#include <cstdio>
#include <cstring>

#include "app/KivApplication.h"
#include "app/Kiv_Converter_Main.h"
#include "app/UserDialogs.h"

namespace {

constexpr const char *Usage = "Usage: kiv [TABLE]\n"
                              "       kiv --help | --version\n"
                              "\n"
                              "Shows the truth table in the table file TABLE and draws its function as\n"
                              "formulas; without TABLE the window opens empty (File > Open Table).\n"
                              "A TABLE named *.pla is read as a PLA of one output (espresso's format).\n";

// --help and --version answer before the application object, so they work
// without a display.
bool AnswersAtOnce(int argc, char **argv)
{
    // Stops at "--", so in "kiv -- --help" the last word is a table name.
    for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(Usage, stdout);
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::puts("kiv " KIV_VERSION);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (AnswersAtOnce(argc, argv))
        return 0;
    // Outlives the application and the window, which are both handed it and are destroyed first.
    UserDialogsT dialogs;
    TKivApplication application(argc, argv, dialogs);
    QApplication::setApplicationVersion(KIV_VERSION);

    // The arguments Qt left: its own options (-style, ...) are taken out.
    QStringList tables;
    bool options = true;
    for (const QString &arg : QApplication::arguments().mid(1)) {
        // Only the first "--" is dropped; after it "-x.tab" counts as a table. A lone "-" is a
        // table name even before it.
        if (options && arg == "--") {
            options = false;
        } else if (options && arg.startsWith('-') && arg != "-") {
            std::fprintf(stderr, "kiv: unknown option %s\n\n%s", arg.toLocal8Bit().constData(), Usage);
            return 2;
        } else {
            tables << arg;
        }
    }
    if (tables.size() > 1) {
        std::fprintf(stderr, "kiv: one table at a time\n\n%s", Usage);
        return 2;
    }

    // Created after the application object, as Qt requires of widgets, and so destroyed before it.
    TfmKiv_Main fmKiv_Main(dialogs);
    fmKiv_Main.show();
    if (!tables.isEmpty())
        fmKiv_Main.OpenTable(tables.front());
    return application.exec();
}
