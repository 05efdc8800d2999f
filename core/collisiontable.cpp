#include "collisiontable.h"

#include "textrecords.h"

namespace core {

std::string formatCollisionTable(const std::vector<bool>& marks)
{
    RecordWriter writer;
    writer.reserve(7 + 3 * collisionTableEntries);
    writer.integer(collisionTableEntries);
    writer.endLine();
    for (std::size_t n = 0; n < std::size_t(collisionTableEntries); ++n) {
        writer.text(n < marks.size() && marks[n] ? "1" : "0");
        writer.endLine();
    }
    return writer.take();
}

} // namespace core
