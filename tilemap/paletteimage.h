#pragma once

#include <QImage>
#include <QWidget>

// The palette picture at its own size (Palette2): the widget takes the picture's size
// and reports presses of any button and double-clicks, in the picture's pixels.
class PaletteImage : public QWidget {
    Q_OBJECT

public:
    explicit PaletteImage(QWidget* parent);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);

signals:
    void pressed(QPoint pixel);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture_;
};
