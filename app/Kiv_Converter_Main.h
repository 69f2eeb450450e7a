#pragma once

#include <QMainWindow>

#include "FormulaSurface.h"
#include "Pictures.h"
#include "SurfaceHost.h"
#include "TruthTable.h"

class QAction;
class QMenu;
class QScrollArea;
class TImageView;
class TTruthTableGrid;
class UserDialogsT;

// The main window: menus, handlers and the wiring between the table, the grid
// and the drawing surface. The drawing itself lives in the presentations.
class TfmKiv_Main : public QMainWindow, public SurfaceHostT {
    Q_OBJECT
public:
    // `dialogs` answers every dialog and message box; the real ones when null.
    explicit TfmKiv_Main(UserDialogsT *dialogs = nullptr, QWidget *parent = nullptr);
    ~TfmKiv_Main() override;

    const QString &WorkDir() const { return workDir; }
    const QString &TableFileName() const { return tableFileName; }
    const PicturesT &Pictures() const { return pictures; }
    const TruthTableT &Table() const { return table; }

    // Reads the table named by TableFileName into the grid; true when it failed.
    bool LoadTable();
    // Opens `path` as if it had been chosen in "Open Table".
    void OpenTable(const QString &path);

    void DrawDSNF();
    void DrawPSNF();
    void DrawKSNF();
    void DrawAPSNF();
    void DrawISNF1();
    void DrawISNF2();
    void DrawWebb();
    void DrawMDNF();

    // The surface host: the image inside the scroll box.
    void ClearPicture() override;
    void EnableWrite() override;
    void SetScrollRange(int range) override;
    void SetScrollPosition(int pos) override;
    QSize ImageSize() const override;
    void SetPicture(const QImage &surface) override;
    void PictureChanged() override;
    void Repaint() override;

private:
    void FormCreate();
    void BuildMenus();
    void miOpenClick();
    void miWriteClick();
    void miExitClick();
    void miAboutClick();
    // Runs a handler; what it throws goes to the exception display.
    template <typename F> void Guarded(F &&handler);

    UserDialogsT *dialogs;
    QString workDir;
    QString tableFileName;
    PicturesT pictures;
    TruthTableT table;
    FormulaSurfaceT surface{*this, pictures, table};
    int scrollRange = 0;

    TTruthTableGrid *sgTable = nullptr;
    QScrollArea *sbScroll = nullptr;
    TImageView *imView = nullptr;
    QMenu *miTools = nullptr;
    QAction *miOpen = nullptr;
    QAction *miWrite = nullptr;
    QAction *miExit = nullptr;
    QAction *miAbout = nullptr;
};
