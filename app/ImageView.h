#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

#include "render/DisplayList.h"

// The image: shows its picture centred in itself, a drawing at the zoom and
// a picture that is no drawing at its own size. Of a drawing it draws only
// the part in view (and a little around it, kept for the next paint), in the
// device's pixels: a tall drawing's pixels would take hundreds of megabytes,
// and at a zoom or a device pixel ratio other than 1 the drawing is drawn
// anew at that scale, the signs as their vector shapes, never its pixels
// scaled.
class TImageView : public QWidget {
    Q_OBJECT
public:
    explicit TImageView(QWidget *parent = nullptr);

    // The whole picture's pixels at its own size; for a drawing that the
    // canvas did not paint as it drew, drawn now (and kept until the picture
    // changes).
    const QImage &Picture() const;
    QSize PictureSize() const;
    // The size the picture takes on screen: a drawing's at the zoom.
    QSize ShownSize() const { return Shown(PictureSize()); }
    // A size of the drawing's pixels as the zoom shows it, rounded up.
    QSize Shown(QSize size) const;
    // The drawing shown; null for a picture that is no drawing.
    const std::shared_ptr<const DisplayListT> &Drawing() const { return drawing; }
    // The pixels at hand: the picture that is no drawing, or the ones the
    // canvas painted as it drew; null for a drawing without them.
    const QImage &Painted() const { return picture; }

    void SetPicture(const QImage &image);
    // `painted` may be null, and the view draws the drawing itself.
    void SetDrawing(std::shared_ptr<const DisplayListT> drawing, const QImage &painted);
    void ClearPicture();

    // Screen pixels per drawing pixel, 1 for the drawing's own size.
    double Zoom() const { return zoom; }
    void SetZoom(double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Draws the part of the drawing that holds `wanted` (in device pixels)
    // and what is in view, at `scale` device pixels per drawing pixel; the
    // drawing's top-left corner is at `origin`.
    void DrawPart(const QRect &wanted, QPoint origin, double scale);
    void Forget();

    QImage picture;
    std::shared_ptr<const DisplayListT> drawing;
    double zoom = 1;
    // Part of the drawing, in device pixels at `partScale`, at `partAt`.
    QImage part;
    QRect partAt;
    double partScale = 1;
    mutable QImage whole;
};
