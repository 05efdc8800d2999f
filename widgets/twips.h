#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <cmath>

// Window layouts are declared in twips, 15 to a pixel.
inline constexpr int twipsPerPixel = 15;

inline int pixels(int twips)
{
    return int(std::lround(double(twips) / twipsPerPixel));
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

inline QSize twipsSize(int width, int height)
{
    return {pixels(width), pixels(height)};
}
