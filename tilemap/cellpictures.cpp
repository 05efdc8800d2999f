#include "cellpictures.h"

CellPictures::CellPictures(const QImage& picture, int count)
    : distinct_{picture}
    , count_(count)
{
}

// Pictures are told apart by their cache keys: copies of one picture share it, so
// comparing them costs no pixels. Neighbours often show the same picture: the last
// one found is tried first.
std::uint16_t CellPictures::numberOf(const QImage& picture)
{
    const qint64 key = picture.cacheKey();
    if (last_ < distinct_.size() && distinct_[last_].cacheKey() == key)
        return last_;
    for (std::size_t k = 0; k < distinct_.size(); ++k)
        if (distinct_[k].cacheKey() == key)
            return last_ = std::uint16_t(k);
    distinct_.push_back(picture);
    return last_ = std::uint16_t(distinct_.size() - 1);
}

void CellPictures::add(const QImage& picture)
{
    const std::uint16_t number = numberOf(picture);
    if (which_.empty() && number != 0)
        which_.assign(std::size_t(count_), 0);
    if (!which_.empty())
        which_.push_back(number);
    ++count_;
}

void CellPictures::append(const CellPictures& other)
{
    for (int n = 0; n < other.size(); ++n)
        add(other.at(n));
}

std::size_t CellPictures::keptBytes() const
{
    std::size_t bytes = distinct_.capacity() * sizeof(QImage) + which_.capacity() * sizeof(std::uint16_t);
    for (const QImage& picture : distinct_)
        bytes += std::size_t(picture.sizeInBytes());
    return bytes;
}
