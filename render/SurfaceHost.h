#pragma once

#include "render/DisplayList.h"

#include <QImage>
#include <QSize>

#include <memory>

// Where the formula surface is shown: the main window's scroll box and image,
// or a headless stand-in for tests and kiv-render.
class SurfaceHostT {
public:
    virtual ~SurfaceHostT() = default;
    // The image holds no picture.
    virtual void ClearPicture() = 0;
    // "Write Image" becomes available.
    virtual void EnableWrite() = 0;
    // Vertical scroll range of the scroll box.
    virtual void SetScrollRange(int range) = 0;
    virtual int ScrollRange() const = 0;
    // The least width of the image: 0 while the drawing fits the view, else
    // as wide as the drawing is.
    virtual void SetScrollWidth(int width) = 0;
    virtual int ScrollWidth() const = 0;
    virtual void SetScrollPosition(int pos) = 0;
    // The image's size now, ImageSizeInView of the view and its scroll bars.
    virtual QSize ImageSize() const = 0;
    // The image now shows this surface: the drawing, and its pixels when the
    // canvas painted them as it drew (else null: the host draws what it shows
    // from the drawing). The host keeps both, which later drawing leaves as
    // they are, so it is handed the surface again after it. Called once
    // drawing has paused (painting on the surface has ended).
    virtual void SetDrawing(std::shared_ptr<const DisplayListT> drawing, const QImage &painted) = 0;
    // Drawing happened; schedule a repaint.
    virtual void PictureChanged() = 0;
    // Paint the image on screen now.
    virtual void Repaint() = 0;
    // The MDNF report met a row of the table that no prime implicant covers;
    // the report goes on once this returns.
    virtual void ShowNonCovered() = 0;
};

// The size of an image at least `width` wide and `range` tall in a view of
// `visible` size whose scroll bars are `barExtent` wide: each scroll bar shows
// when the image is larger than the view in its direction, and narrows the
// view for the other. The image fills the view that is left.
QSize ImageSizeInView(QSize visible, int barExtent, int width, int range);
