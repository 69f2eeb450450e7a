#pragma once

#include <QDialog>

// The About box: built fresh for each showing.
class TfmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfmAbout(QWidget *owner);
};
