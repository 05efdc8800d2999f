#pragma once

#include <string>
#include <string_view>

namespace core {

// The character, script and dialogue files: a text box's text in Windows-1252 followed
// by one CR LF. Lines inside the text are separated by CR LF, as text boxes hold them.

std::string textFileBytes(std::string_view utf8Text);

// The text a file's bytes stand for, without the CR LF that saving adds, so that a text
// saved and opened again comes back unchanged.
std::string textOfFile(std::string_view bytes);

} // namespace core
