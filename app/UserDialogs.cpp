#include "UserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include "TruthTable.h"

void SetUpOpenDialog(QFileDialog &dialog, const QString &initialDir)
{
    dialog.setObjectName("odOpen");
    dialog.setWindowTitle("Open Table... ");
    dialog.setDirectory(initialDir);
    dialog.setNameFilters({"Table Files (*.tab)", "Text Files (*.txt)"});
    dialog.selectNameFilter("Table Files (*.tab)");
    dialog.setDefaultSuffix("txt");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
}

std::optional<QString> UserDialogsT::ChooseTableFile(QWidget *parent, const QString &initialDir)
{
    QFileDialog dialog(parent);
    SetUpOpenDialog(dialog, initialDir);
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

void UserDialogsT::RunModal(QDialog &dialog) { dialog.exec(); }

void SetUpSaveDialog(QFileDialog &dialog, const QString &initialPath)
{
    dialog.setObjectName("sdSave");
    dialog.setWindowTitle("Save Table As");
    dialog.setNameFilters({"Table Files (*.tab)"});
    dialog.setDefaultSuffix("tab");
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const QFileInfo initial(initialPath);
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
    switch (box.exec()) {
    case QMessageBox::Save: return SaveChangesT::Save;
    case QMessageBox::Discard: return SaveChangesT::Discard;
    default: return SaveChangesT::Cancel;
    }
}

void SetUpVarCountDialog(QInputDialog &dialog)
{
    dialog.setObjectName("idVarCount");
    dialog.setWindowTitle("New Table");
    dialog.setLabelText(QString("Variables (1 to %1), every F = 0:").arg(TruthTableT::MaxVarCount));
    dialog.setInputMode(QInputDialog::IntInput);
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

QString ErrorDisplayText(const QString &text)
{
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}
