/*
 * Sets up and runs the program's modal dialogs with Qt widgets. Free functions fill in a dialog
 * handed to them without running it; the UserDialogsT methods build one on the stack, pass it to
 * such a function where there is one, and block in exec until it closes. A file or number comes
 * back by value, and nullopt when the dialog was cancelled. Export filters are turned back into
 * formats by their text, so building and looking up a filter go through the same function.
 */
#include "app/UserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <vector>

#include "app/ChangeFileExt.h"
#include "table/TruthTable.h"

namespace {

// The formats in the dialog's order.
std::vector<ExportFormatT> DialogFormats()
{
    // Pointers are sorted instead of the entries, so the list ExportFormats() gives keeps its own
    // order.
    std::vector<const ExportFormatInfoT *> infos;
    for (const ExportFormatInfoT &info : ExportFormats())
        infos.push_back(&info);
    std::ranges::sort(infos, {}, &ExportFormatInfoT::dialogPosition);
    std::vector<ExportFormatT> formats;
    for (const ExportFormatInfoT *info : infos)
        formats.push_back(info->format);
    return formats;
}

} // namespace

QString ExportFilter(ExportFormatT format)
{
    // A format whose name is "png" gets a filter ending in "(*.png)": the name serves as the
    // extension too.
    const ExportFormatInfoT &info = ExportFormatInfo(format);
    return QString("%1 (*.%2)").arg(info.filterName, info.name);
}

// Builds the filter of each format in turn and compares whole strings, so a filter reworded in
// ExportFilter is still found. Text that is no format's filter gives nullopt.
std::optional<ExportFormatT> FormatOfExportFilter(const QString &filter)
{
    for (const ExportFormatInfoT &info : ExportFormats())
        if (filter == ExportFilter(info.format))
            return info.format;
    return std::nullopt;
}

void SetUpExportDialog(QFileDialog &dialog, const QString &initialPath, ExportFormatT initialFormat)
{
    dialog.setObjectName("sdExport");
    dialog.setWindowTitle("Export");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
    QStringList filters;
    for (ExportFormatT format : DialogFormats())
        filters << ExportFilter(format);
    dialog.setNameFilters(filters);
    dialog.selectNameFilter(ExportFilter(initialFormat));
    dialog.setDefaultSuffix(ExportFormatName(initialFormat));
    // The path is split in two: "/home/u/t.png" opens the folder /home/u with t.png as the
    // suggested name.
    dialog.setDirectory(QFileInfo(initialPath).absolutePath());
    dialog.selectFile(QFileInfo(initialPath).fileName());
    // A name that says another format takes the one chosen, so that the
    // name and the filter agree; a name without a format's extension is
    // left as it is, and the default suffix completes it.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        const std::optional<ExportFormatT> format = FormatOfExportFilter(filter);
        if (!format)
            return;
        const QString extension = ExportFormatName(*format);
        // Set even when no name is selected yet, so that a name typed later gets the extension of
        // the new filter.
        dialog.setDefaultSuffix(extension);
        const QStringList files = dialog.selectedFiles();
        // Only an extension that names an export format is replaced: with BMP chosen,
        // "/home/u/t.png" becomes "t.bmp", while a name ending in an unrelated extension stays.
        // Just the file name is selected again, which leaves the dialog in its folder.
        if (files.size() == 1 && ExportFormatOfPath(QFile::encodeName(files.front()).toStdString()))
            dialog.selectFile(QFileInfo(ChangeFileExt(files.front(), "." + extension)).fileName());
    });
}

void SetUpOpenDialog(QFileDialog &dialog, const QString &initialDir)
{
    dialog.setObjectName("odOpen");
    dialog.setWindowTitle("Open Table... ");
    dialog.setDirectory(initialDir);
    // Three separate filters, so the dialog lists one kind of file at a time, beginning with the
    // .tab files.
    dialog.setNameFilters({"Table Files (*.tab)", "PLA Files (*.pla)", "Text Files (*.txt)"});
    dialog.selectNameFilter("Table Files (*.tab)");
    dialog.setDefaultSuffix("txt");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
}

std::optional<QString> UserDialogsT::ChooseTableFile(QWidget *parent, const QString &initialDir)
{
    QFileDialog dialog(parent);
    SetUpOpenDialog(dialog, initialDir);
    // The second test guards first(), which must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

void UserDialogsT::ShowError(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, parent);
    box.exec();
}

void UserDialogsT::ShowNonCovered(QWidget *parent)
{
    QMessageBox box(QMessageBox::NoIcon, "Non-covered Implicant!!", "Error!", QMessageBox::Ok, parent);
    box.exec();
}

// The result of exec is dropped; a caller that needs the answer reads it from its own dialog
// afterwards.
void UserDialogsT::RunModal(QDialog &dialog) { dialog.exec(); }

void SetUpSaveDialog(QFileDialog &dialog, const QString &initialPath)
{
    dialog.setObjectName("sdSave");
    dialog.setWindowTitle("Save Table As");
    dialog.setNameFilters({"Table Files (*.tab)", "PLA Files (*.pla)"});
    dialog.setDefaultSuffix("tab");
    // The filter chosen gives a name without an extension its own.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &filter) {
        // Only the suffix for names without an extension follows the filter; unlike in the export
        // dialog, a name that already has one is not rewritten.
        dialog.setDefaultSuffix(filter.contains("*.pla") ? "pla" : "tab");
    });
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QFileInfo initial(initialPath);
    // isDir is true only for a folder that exists. "/home/u" then opens with no name suggested,
    // whereas "/home/u/t.tab" opens /home/u and suggests t.tab, whether or not that file exists
    // yet.
    if (initial.isDir()) {
        dialog.setDirectory(initialPath);
    } else {
        dialog.setDirectory(initial.absolutePath());
        dialog.selectFile(initial.fileName());
    }
}

std::optional<QString> UserDialogsT::ChooseSaveTableFile(QWidget *parent, const QString &initialPath)
{
    QFileDialog dialog(parent);
    SetUpSaveDialog(dialog, initialPath);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

void SetUpSaveChangesBox(QMessageBox &box, const QString &tableName)
{
    box.setObjectName("mbSaveChanges");
    box.setAccessibleName("Save the changes");
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QApplication::applicationName());
    box.setText(QString("The table \"%1\" has changes that are not saved.").arg(tableName));
    box.setInformativeText("Save them first?");
    box.setStandardButtons(QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
}

SaveChangesT UserDialogsT::AskSaveChanges(QWidget *parent, const QString &tableName)
{
    QMessageBox box(parent);
    SetUpSaveChangesBox(box, tableName);
    // Cancel, Escape and closing the box all land in the default case, so changes are discarded
    // only when Discard itself was pressed.
    switch (box.exec()) {
    case QMessageBox::Save: return SaveChangesT::Save;
    case QMessageBox::Discard: return SaveChangesT::Discard;
    default: return SaveChangesT::Cancel;
    }
}

void SetUpVarCountDialog(QInputDialog &dialog)
{
    dialog.setObjectName("idVarCount");
    dialog.setAccessibleName("New Table: number of variables");
    dialog.setWindowTitle("New Table");
    dialog.setLabelText(QString("Variables (1 to %1), every F = 0:").arg(TruthTableT::MaxVarCount));
    dialog.setInputMode(QInputDialog::IntInput);
    // Takes its upper bound from the same constant as the label, so the text and the accepted
    // range cannot disagree.
    dialog.setIntRange(1, TruthTableT::MaxVarCount);
    dialog.setIntStep(1);
    dialog.setIntValue(3);
}

std::optional<int> UserDialogsT::AskVarCount(QWidget *parent)
{
    QInputDialog dialog(parent);
    SetUpVarCountDialog(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.intValue();
}

std::optional<ExportChoiceT> UserDialogsT::ChooseExportFile(QWidget *parent, const QString &initialPath,
                                                            ExportFormatT initialFormat)
{
    QFileDialog dialog(parent);
    SetUpExportDialog(dialog, initialPath, initialFormat);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The path and the filter's format are returned side by side without being compared; settling
    // a disagreement is left to the caller. A filter text that matches no format falls back to the
    // initial one.
    return ExportChoiceT{dialog.selectedFiles().first(),
                         FormatOfExportFilter(dialog.selectedNameFilter()).value_or(initialFormat)};
}

std::optional<int> UserDialogsT::ChooseExportScale(QWidget *parent, ExportFormatT format, int initialScale)
{
    QInputDialog dialog(parent);
    dialog.setObjectName("idScale");
    dialog.setAccessibleName("Export: scale of the picture");
    dialog.setWindowTitle("Export");
    dialog.setInputMode(QInputDialog::IntInput);
    dialog.setLabelText(QString("Scale of the %1 picture (%2 to %3):")
                            .arg(QString(ExportFormatName(format)).toUpper())
                            .arg(MinExportScale)
                            .arg(MaxExportScale));
    // The range has to come before the value: the input dialog clamps a value to the range in
    // force, which would otherwise still be its default. An initialScale outside the limits thus
    // starts at the nearer one.
    dialog.setIntRange(MinExportScale, MaxExportScale);
    dialog.setIntValue(initialScale);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.intValue();
}

void UserDialogsT::PreviewPrint(QWidget *parent, const std::function<void(QPrinter &)> &paint)
{
    // Declared before the preview, which holds a pointer to it, so that it is destroyed after the
    // preview.
    QPrinter printer(QPrinter::HighResolution);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setObjectName("ppPrint");
    preview.setAccessibleName("Print preview");
    // Capturing `paint` by reference is enough, because the signal comes only while exec below is
    // running and the caller's function is still alive.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter *target) { paint(*target); });
    preview.exec();
}

QString ErrorDisplayText(const QString &text)
{
    // The empty test comes first because back() needs a character. "Out of memory" gets a period,
    // since "y" sorts after "."; "Stop!" and a text already ending in "." stay as they are, while
    // "Why?" becomes "Why?.".
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}
