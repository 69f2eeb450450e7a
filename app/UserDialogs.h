#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <new>
#include <optional>
#include <utility>

#include "export/Export.h"

class QDialog;
class QFileDialog;
class QInputDialog;
class QMessageBox;
class QPrinter;
class QWidget;

// The answers to "save the changes first?".
enum class SaveChangesT { Save, Discard, Cancel };

// The answer of the Export dialog: the file, and the format of the filter
// chosen beside it (the name's extension, where it names a format, wins).
struct ExportChoiceT {
    QString path;
    ExportFormatT filterFormat;
};

// Everything through which the program waits for the person at the screen.
// The window takes its dialogs from here, so tests can answer them without
// anyone clicking.
class UserDialogsT {
public:
    virtual ~UserDialogsT() = default;

    // The "Open Table" dialog; nothing when cancelled.
    virtual std::optional<QString> ChooseTableFile(QWidget *parent, const QString &initialDir);
    // The exception display; `text` already has its closing period.
    virtual void ShowError(QWidget *parent, const QString &text);
    // The "Error!" box of a row that no prime implicant covers.
    virtual void ShowNonCovered(QWidget *parent);
    // Shows a modal dialog and returns when it is closed.
    virtual void RunModal(QDialog &dialog);
    // The "Save Table" dialog for a name to save under, starting at
    // `initialPath` (a folder, or a file to suggest); nothing when cancelled.
    virtual std::optional<QString> ChooseSaveTableFile(QWidget *parent, const QString &initialPath);
    // Whether the changes to the table called `tableName` are saved before
    // it is replaced or the window closes.
    virtual SaveChangesT AskSaveChanges(QWidget *parent, const QString &tableName);
    // The number of variables of a new table, 1 to 30; nothing when cancelled.
    virtual std::optional<int> AskVarCount(QWidget *parent);
    // The "Export" dialog, set up by SetUpExportDialog; nothing when
    // cancelled. It asks before it replaces a file.
    virtual std::optional<ExportChoiceT> ChooseExportFile(QWidget *parent, const QString &initialPath,
                                                          ExportFormatT initialFormat);
    // The scale of a PNG or BMP export, MinExportScale to MaxExportScale;
    // nothing when cancelled.
    virtual std::optional<int> ChooseExportScale(QWidget *parent, ExportFormatT format, int initialScale);
    // The print preview: `paint` draws the pages onto a printer whenever the
    // preview needs them, and once more onto the printer that "Print" in the
    // preview chooses.
    virtual void PreviewPrint(QWidget *parent, const std::function<void(QPrinter &)> &paint);
};

// The "Open Table" dialog: its title, filters, default suffix and existing
// files only, starting in `initialDir`.
void SetUpOpenDialog(QFileDialog &dialog, const QString &initialDir);

// The "Save Table" dialog: its title, the table filter, the suffix .tab added
// to a name without one, and a question before an existing file is replaced.
void SetUpSaveDialog(QFileDialog &dialog, const QString &initialPath);

// The box that asks whether to save the changes to `tableName`: Save,
// Discard or Cancel, Save the default and Escape cancelling.
void SetUpSaveChangesBox(QMessageBox &box, const QString &tableName);

// The "New Table" dialog: an integer from 1 to 30.
void SetUpVarCountDialog(QInputDialog &dialog);

// The "Export" dialog: its title, one filter per format (the initial format's
// chosen), the default suffix and the file name's extension following the
// filter, asking before a file is replaced, starting at `initialPath`.
void SetUpExportDialog(QFileDialog &dialog, const QString &initialPath, ExportFormatT initialFormat);
// The name filter of the format in the Export dialog, and the format of a filter.
QString ExportFilter(ExportFormatT format);
std::optional<ExportFormatT> FormatOfExportFilter(const QString &filter);

// The exception display's text: a period is added when the last character
// comes after "." in character order.
QString ErrorDisplayText(const QString &text);

// The exception display: runs `handler`; what it throws is shown in the error
// box and is over, so the program goes on. Memory that ran out is "Out of
// memory."; a drawing it cut short is not handed to the window, which keeps
// showing the picture before it.
template <typename F> void RunShowingErrors(UserDialogsT &dialogs, QWidget *parent, F &&handler)
{
    try {
        std::forward<F>(handler)();
    } catch (const std::bad_alloc &) {
        dialogs.ShowError(parent, ErrorDisplayText("Out of memory"));
    } catch (const std::exception &e) {
        dialogs.ShowError(parent, ErrorDisplayText(QString::fromStdString(e.what())));
    } catch (...) {
        dialogs.ShowError(parent, ErrorDisplayText("Unknown error"));
    }
}
