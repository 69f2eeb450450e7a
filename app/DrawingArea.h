#pragma once

#include <QImage>
#include <QScrollArea>

#include "render/SurfaceHost.h"

class TImageView;

// The drawing area beside the grid: the scroll box `sbScroll` and the image
// `imView` in it, which owns the picture shown. It hosts the formula surface:
// the image is as tall as the scroll range and as wide as the scroll width,
// and fills the view that the scroll bars leave.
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

private:
    // The image is never smaller than its picture, so a view smaller than the
    // picture scrolls to every part of it.
    void UpdateImageMinimum();

    TImageView *imView;
    int scrollRange = 0;
    int scrollWidth = 0;
};
