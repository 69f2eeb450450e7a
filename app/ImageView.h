#pragma once

#include <QImage>
#include <QWidget>

// The image: shows its picture at the picture's own size, centred in itself.
class TImageView : public QWidget {
    Q_OBJECT
public:
    explicit TImageView(QWidget *parent = nullptr);

    const QImage &Picture() const { return picture; }
    void SetPicture(const QImage &image);
    void ClearPicture();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture;
};
