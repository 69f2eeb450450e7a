#pragma once

#include <QImage>
#include <QScrollArea>

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>

#include "render/SurfaceHost.h"

class TImageView;

// The drawing area beside the grid: the scroll box `sbScroll` and the image
// `imView` in it, which owns the picture shown. It hosts the formula surface:
// the image is as tall as the scroll range and as wide as the scroll width,
// and fills the view that the scroll bars leave. A drawing is shown at the
// zoom, which the surface's layout knows nothing of: the surface is that of
// 100 %, its display list drawn larger or smaller. It takes the keyboard's
// focus and scrolls with the arrows, Page Up and Down, Home and End.
class TDrawingArea : public QScrollArea, public SurfaceHostT {
    Q_OBJECT
public:
    explicit TDrawingArea(QWidget *parent = nullptr);

    // What the image shows, all its pixels (drawn now for a drawing); null
    // when it holds no picture.
    const QImage &Picture() const;
    QSize PictureSize() const;
    // The drawing shown; null for a picture that is no drawing, or none.
    const std::shared_ptr<const DisplayListT> &Drawing() const;
    // The pixels at hand, without drawing any: the picture that is no
    // drawing, or those the canvas painted as it drew; else null.
    const QImage &Painted() const;
    // Shows a picture that is no drawing (the start picture).
    void ShowPicture(const QImage &picture);
    // What the area shows, to be shown again after a drawing that failed.
    struct ShownT {
        std::shared_ptr<const DisplayListT> drawing;
        QImage painted;
        int range = 0;
        int width = 0;
    };
    ShownT Shown() const;
    void Show(const ShownT &shown);
    // What Export, Copy and Print take: the drawing cut to what it draws
    // with a white margin (CroppedDrawing), or the picture that is no
    // drawing as it is.
    DisplayListT CroppedShown() const;
    // Its pixels, as Copy puts them on the clipboard.
    QImage CroppedPicture() const;
    // The drawing's context menu holds these items, after a separator when
    // it holds others already.
    void AddContextActions(std::initializer_list<QAction *> items);

    // The zoom steps, in per cent: Zoom In and Out go from one to the next.
    static std::span<const int> ZoomSteps();
    static constexpr double MinZoom = 0.25;
    static constexpr double MaxZoom = 4;
    double Zoom() const;
    // Takes the zoom, kept within MinZoom .. MaxZoom, keeping the point of the
    // drawing at `anchor` (in the view's coordinates; the view's centre when
    // none is given) where it is.
    void SetZoom(double zoom, std::optional<QPoint> anchor = std::nullopt);
    // The next step above (`steps` > 0) or below the zoom.
    void StepZoom(int steps, std::optional<QPoint> anchor = std::nullopt);
    // The zoom at which what the drawing draws, with its margin, is as wide
    // as the view; 1 for a picture that is no drawing.
    double FitWidthZoom() const;

    void ClearPicture() override;
    void EnableWrite() override { emit drawingStarted(); }
    void SetScrollRange(int range) override;
    int ScrollRange() const override { return scrollRange; }
    void SetScrollWidth(int width) override;
    int ScrollWidth() const override { return scrollWidth; }
    void SetScrollPosition(int pos) override;
    QSize ImageSize() const override;
    void SetDrawing(std::shared_ptr<const DisplayListT> drawing, const QImage &painted) override;
    void PictureChanged() override;
    void Repaint() override;
    void ShowNonCovered() override { emit nonCoveredRow(); }

signals:
    // A presentation began drawing: there is a picture to write.
    void drawingStarted();
    // A row of the table that no prime implicant covers; the report waits
    // until the connected slot returns.
    void nonCoveredRow();
    void zoomChanged(double zoom);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The image is never smaller than its picture, so a view smaller than the
    // picture scrolls to every part of it.
    void UpdateImageMinimum();

    TImageView *imView;
    int scrollRange = 0;
    int scrollWidth = 0;
    // The wheel's turn towards the next zoom step.
    int wheelZoom = 0;
};
