#pragma once

#include <QImage>
#include <QWidget>

#include <memory>

#include "render/DisplayList.h"

// The image: shows its picture at the picture's own size, centred in itself.
// The picture is an image, or a drawing, of which it draws only the part in
// view (and a little around it, kept for the next paint): a tall drawing's
// pixels would take hundreds of megabytes.
class TImageView : public QWidget {
    Q_OBJECT
public:
    explicit TImageView(QWidget *parent = nullptr);

    // The whole picture's pixels; for a drawing that the canvas did not paint
    // as it drew, drawn now (and kept until the picture changes).
    const QImage &Picture() const;
    QSize PictureSize() const;
    // The drawing shown; null for a picture that is no drawing.
    const std::shared_ptr<const DisplayListT> &Drawing() const { return drawing; }
    // The pixels at hand: the picture that is no drawing, or the ones the
    // canvas painted as it drew; null for a drawing without them.
    const QImage &Painted() const { return picture; }

    void SetPicture(const QImage &image);
    // `painted` may be null, and the view draws the drawing itself.
    void SetDrawing(std::shared_ptr<const DisplayListT> drawing, const QImage &painted);
    void ClearPicture();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Draws the part of the drawing that holds `wanted` and what is in view;
    // the drawing's top-left corner is at `origin`.
    void DrawPart(const QRect &wanted, QPoint origin);
    void Forget();

    QImage picture;
    std::shared_ptr<const DisplayListT> drawing;
    // Part of the drawing, in its pixels, at `partAt`.
    QImage part;
    QRect partAt;
    mutable QImage whole;
};
