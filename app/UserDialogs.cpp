#include "UserDialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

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

QString ErrorDisplayText(const QString &text)
{
    if (!text.isEmpty() && text.back() > QLatin1Char('.'))
        return text + QLatin1Char('.');
    return text;
}
