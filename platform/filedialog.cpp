/*
 * Records a chosen path and the part after its last slash, or the whole path when it has no slash.
 */
#include "platform.h"

namespace platform {

void FileDialog::choose(const QString& path)
{
    fileName = path;
    fileTitle = path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace platform
