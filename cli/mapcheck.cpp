/*
 * Looks at a tile-map file's bytes in two ways. checkMapFile is strict: it goes line by line and
 * returns the first problem with its line and column. mapRepairs follows the tolerant reading
 * field by field and collects what that reading alters, going on after each finding. The two
 * accept different files, so a change to one is not to be copied blindly into the other.
 */
#include "mapcheck.h"

#include "quotedtext.h"
#include "textrecords.h"
#include "wholenumber.h"

#include <algorithm>

#include <cctype>

std::optional<core::FileProblem> checkMapFile(std::string_view bytes)
{
    const core::CheckedLines lines(bytes);
    if (lines.lineEndProblem())
        return lines.lineEndProblem();
    std::int64_t sizes[2] = {0, 0};
    const char* names[2] = {"the number of columns", "the number of rows"};
    for (int line = 1; line <= 2; ++line) {
        if (line > lines.count())
            return core::FileProblem{line, 1, std::string(names[line - 1]) + " is missing"};
        const auto size = core::wholeNumber<std::int64_t>(lines.line(line));
        // The search for a space is a test of its own, beside the reading of the number, and
        // refuses a line such as "12 8", which would begin a terrain.
        if (!size || *size < 1 || *size > 32767 || lines.line(line).find(' ') != std::string_view::npos)
            return core::FileProblem{line, 1, std::string(names[line - 1]) + " must be a whole number from 1 to 32767, alone on its line"};
        sizes[line - 1] = *size;
    }
    // Each count may be valid and the product still too large: 200 × 200 gives 40000 and is
    // refused, 181 × 181 gives 32761 and passes.
    if (sizes[0] * sizes[1] > 32767)
        return core::FileProblem{2, 1, std::to_string(sizes[0]) + " × " + std::to_string(sizes[1]) + " cells: at most 32767"};
    for (int row = 0; row < sizes[1]; ++row) {
        const int line = row + 3;
        if (line > lines.count())
            return core::FileProblem{line, 1, "row " + std::to_string(row) + " is missing"};
        const std::string_view codes = lines.line(line);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const char c = codes[i];
            // Lower-case a to f are refused here, though mapRepairs lets them pass as hexadecimal
            // digits. The cast is needed because isdigit may not be given a negative char, which a
            // byte above 127 can be.
            if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F'))
                return core::FileProblem{line, int(i) + 1, "'" + core::escapedText({&c, 1}) + "' is no tile code digit (0 to 9, A to F)"};
        }
        // Tested after the characters, so a wrong character is told before a wrong length. With 3
        // columns, 6 characters are expected; a row of 5 is reported at column 6, just after its
        // end.
        if (std::int64_t(codes.size()) != 2 * sizes[0])
            return core::FileProblem{line, int(codes.size()) + 1,
                "row " + std::to_string(row) + ": " + std::to_string(2 * sizes[0]) + " characters expected, " + std::to_string(codes.size()) + " found"};
    }
    if (lines.count() > sizes[1] + 2)
        return core::FileProblem{int(sizes[1]) + 3, 1, "text after the last row"};
    return std::nullopt;
}

core::Repairs mapRepairs(std::string_view bytes, std::size_t kept)
{
    // The fields are read as parseMap reads them; a Windows-1252 byte is one character.
    core::RecordReader reader(bytes);
    std::string field;
    std::int16_t sizes[2] = {0, 0};
    for (std::int16_t& size : sizes) {
        const auto value = reader.text(field) ? core::wholeNumber<std::int16_t>(field) : std::nullopt;
        // A size that cannot be read, or is below 1, means the map is refused, and a refused map
        // has no repairs to tell.
        if (!value || *value < 1)
            return {};
        size = *value;
    }
    const std::size_t codeBytes = 2 * std::size_t(sizes[0]);
    if (std::int64_t(sizes[0]) * sizes[1] > 32767)
        return {};
    core::Repairs repairs;
    // Keeps the first `kept` messages but counts on past them, so a caller can tell how many more
    // there are.
    const auto add = [&](std::size_t offset, std::string message) {
        if (repairs.first.size() < kept)
            repairs.first.push_back(core::problemAtByte(bytes, offset, std::move(message)));
        ++repairs.count;
    };
    for (int row = 0; row < sizes[1]; ++row) {
        // The position is taken before the field is read, because the repairs need offsets in the
        // file's bytes and the text read into `field` no longer has them. The row's start is
        // therefore found again here, past blanks and an opening quote.
        std::size_t start = reader.position();
        while (start < bytes.size() && (bytes[start] == ' ' || bytes[start] == '\t'))
            ++start;
        const bool quoted = start < bytes.size() && bytes[start] == '"';
        start += quoted;
        // Also moves the reader on to the next row, so it must run for each row even though
        // `field` is not looked at. A missing row empties the whole answer, earlier repairs
        // included.
        if (!reader.text(field))
            return {};
        // The row's raw characters, up to the closing quote, or else up to a comma or line end.
        // When none follows, the search gives npos and min takes the end of the bytes.
        const std::string_view codes = bytes.substr(start, std::min(bytes.size(), bytes.find_first_of(quoted ? "\"" : ",\r\n", start)) - start);
        // Stops at the last cell: what lies beyond is told once, as dropped, and not character by
        // character.
        for (std::size_t i = 0; i < std::min(codes.size(), codeBytes); ++i) {
            const char c = codes[i];
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                add(start + i, "'" + core::escapedText({&codes[i], 1}) + "' is no tile code digit: it counts as 0");
        }
        // For 3 cells codeBytes is 6: a row of 5 characters is reported after its fifth, and one
        // of 8 at its seventh, with 2 dropped.
        const std::size_t length = codes.size();
        if (length < codeBytes)
            add(start + length, "row " + std::to_string(row) + " holds " + std::to_string(length) + " characters for "
                    + std::to_string(sizes[0]) + " cells: its last cells have shorter codes");
        else if (length > codeBytes)
            add(start + codeBytes, "row " + std::to_string(row) + ": " + std::to_string(length - codeBytes)
                    + " characters after its last cell are dropped");
    }
    std::size_t dropped = 0;
    std::size_t firstDropped = 0;
    // `at` is renewed after each field, so it holds where the field now being read began. Blank
    // fields are passed over, and the rest make a single repair placed at the first of them.
    for (std::size_t at = reader.position(); reader.text(field); at = reader.position()) {
        if (field.find_first_not_of(" \t") == std::string::npos)
            continue;
        if (dropped++ == 0)
            firstDropped = at;
    }
    if (dropped > 0)
        add(firstDropped, core::countOf(dropped, "field") + " after the last row " + (dropped == 1 ? "is" : "are") + " dropped");
    return repairs;
}
