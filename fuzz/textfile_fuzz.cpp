// The reading of project and dialogue texts on any bytes: the text is UTF-8, and saving
// it gives back the file's bytes, with the CR LF that saving adds when the file had none.
// Any text a user types goes to Windows-1252 and back to one text that stays put, and
// only well-formed UTF-8 that Windows-1252 can hold goes through without a '?'.
#include "codepage.h"
#include "property.h"
#include "textfile.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string text = core::textOfFile(bytes);
    require(isUtf8(text), "a file's text is UTF-8");
    const std::string saved = core::textFileBytes(text);
    require(bytes.ends_with("\r\n") ? saved == bytes : saved == std::string(bytes) + "\r\n",
        "saving a file's text gives back its bytes");

    // The same bytes as text typed in a text box.
    const std::string windows = core::toWindows1252(bytes);
    require(windows.size() <= bytes.size(), "no character becomes several bytes");
    const std::string typed = core::fromWindows1252(windows);
    require(isUtf8(typed), "a typed text comes back as UTF-8");
    require(core::toWindows1252(typed) == windows, "a typed text survives saving and opening");
    if (windows.find('?') == std::string::npos) {
        require(isUtf8(bytes), "malformed UTF-8 becomes '?'");
        require(typed == bytes, "a text that Windows-1252 can hold comes back unchanged");
    }
    return 0;
}
