/*
 * Converts a text to the bytes of its file and back; opening removes a single closing CR LF, so
 * line ends of the text itself survive.
 */
#include "textfile.h"

#include "codepage.h"
#include "textrecords.h"

namespace core {

std::string textFileBytes(std::string_view utf8Text)
{
    RecordWriter writer;
    writer.text(utf8Text);
    writer.endLine();
    return writer.take();
}

std::string textOfFile(std::string_view bytes)
{
    if (bytes.ends_with("\r\n"))
        bytes.remove_suffix(2);
    return fromWindows1252(bytes);
}

} // namespace core
