#pragma once

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

// The pictures that some cells of the view show, cell after cell: what an edit puts
// back on undo and on redo. Cells show the palette's few blocks, so each picture is
// kept once and every cell names it by a number.
class CellPictures {
public:
    CellPictures() = default;
    // `count` cells that all show `picture`.
    CellPictures(const QImage& picture, int count);

    void add(const QImage& picture);
    void append(const CellPictures& other);
    int size() const { return count_; }
    const QImage& at(int n) const { return distinct_[which_.empty() ? 0 : which_[std::size_t(n)]]; }
    // The memory the pictures keep, their pixels included.
    std::size_t keptBytes() const;

private:
    std::uint16_t numberOf(const QImage& picture);

    std::vector<QImage> distinct_;
    // Empty while every cell shows the first picture.
    std::vector<std::uint16_t> which_;
    int count_ = 0;
    std::uint16_t last_ = 0;
};
