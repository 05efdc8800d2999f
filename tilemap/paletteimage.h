#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

// The palette picture at its own size (Palette2): the widget takes the picture's size
// and reports presses of any button and double-clicks, in the picture's pixels. Blocks
// can be framed, such as the current tile's.
class PaletteImage : public QWidget {
    Q_OBJECT

public:
    explicit PaletteImage(QWidget* parent);

    const QImage& picture() const { return picture_; }
    void setPicture(const QImage& picture);
    // The places framed, in the picture's pixels, each once: a two-pixel frame just
    // inside each, inverting what lies under it so that it shows on any picture.
    void setFrames(std::vector<QRect> frames);
    const std::vector<QRect>& frames() const { return frames_; }

signals:
    void pressed(QPoint pixel, Qt::KeyboardModifiers modifiers);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    std::vector<QRect> frames_;
};
