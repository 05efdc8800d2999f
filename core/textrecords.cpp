/*
 * Writes and reads the texts of print and input statements. The writer's methods share lineStart_,
 * the offset where the current line begins, from which print columns are counted; the reader's
 * methods only move pos_ forward.
 */
#include "textrecords.h"

#include "codepage.h"

namespace core {

void RecordWriter::text(std::string_view utf8)
{
    out_ += toWindows1252(utf8);
    const std::size_t lastLineFeed = out_.rfind('\n');
    // A line feed before lineStart_ belongs to an earlier line and must not move it back.
    if (lastLineFeed != std::string::npos && lastLineFeed >= lineStart_)
        lineStart_ = lastLineFeed + 1;
}

void RecordWriter::nextZone()
{
    const std::size_t column = out_.size() - lineStart_; // 0-based print position
    // A column on a zone border still gets a whole zone: column 5 takes 9 spaces, column 14 takes
    // 14.
    out_.append(zoneWidth - column % zoneWidth, ' ');
}

bool RecordReader::text(std::string& target)
{
    while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t'))
        ++pos_;
    // Only the end of the bytes fails; a comma or line end right here gives an empty text and
    // succeeds.
    if (pos_ == bytes_.size())
        return false;
    std::string_view field;
    if (bytes_[pos_] == '"') {
        const std::size_t start = pos_ + 1;
        const std::size_t close = bytes_.find('"', start);
        // Commas and line ends between the quotes belong to the text, and without a closing quote
        // it runs to the end of the bytes.
        const std::size_t end = close == std::string_view::npos ? bytes_.size() : close;
        field = bytes_.substr(start, end - start);
        pos_ = end == bytes_.size() ? end : end + 1;
        // Whatever stands between the closing quote and the next separator is dropped.
        while (pos_ < bytes_.size() && bytes_[pos_] != ',' && bytes_[pos_] != '\r' && bytes_[pos_] != '\n')
            ++pos_;
    } else {
        const std::size_t start = pos_;
        while (pos_ < bytes_.size() && bytes_[pos_] != ',' && bytes_[pos_] != '\r' && bytes_[pos_] != '\n')
            ++pos_;
        field = bytes_.substr(start, pos_ - start);
    }
    if (pos_ < bytes_.size() && bytes_[pos_] == ',')
        ++pos_;
    else
        skipLineEnd();
    target = fromWindows1252(field);
    return true;
}

bool RecordReader::atEnd()
{
    while (pos_ < bytes_.size() && isBlank(bytes_[pos_]))
        ++pos_;
    return pos_ == bytes_.size();
}

} // namespace core
