/*
 * Checks terrain, collision, character and script files and reports one problem with its line and
 * column, counted from 1, or nothing when the file passes. `lineAt` cuts the bytes into CR LF
 * lines for two different paths. The collision, character and script checks put the whole file
 * into a `CheckedLines` first and then ask for lines and fields by number. The terrain check walks
 * its lines once and reads the numbers through `NumberLine`, which builds no list of fields. Lines
 * and fields are views into the caller's bytes, which must outlive them.
 */
#include "filecheck.h"

#include "quotedtext.h"
#include "wholenumber.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace core {
namespace {

FileProblem problemAt(int line, int column, std::string message)
{
    return {line, column, std::move(message)};
}

// The fields of a record line: `count` fields, each checked by the caller.
std::optional<FileProblem> expectFieldCount(const CheckedLines& lines, int line, std::size_t count, const char* what)
{
    const auto fields = lines.fields(line);
    if (fields.size() == count)
        return std::nullopt;
    // Too many fields point at the first surplus one, too few just past the end of the line. With
    // 2 expected, `0 5 9` gives column 5.
    const int column = fields.size() > count ? fields[count].column : int(lines.line(line).size()) + 1;
    return problemAt(line, column,
        std::string(what) + ": " + std::to_string(count) + " fields expected, " + std::to_string(fields.size()) + " found");
}

// A sign and a few digits, as nearly every field is, read at once; else wholeNumber's reading.
std::optional<std::int64_t> numberOf(std::string_view text)
{
    std::size_t pos = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    // At most 18 digits stay below 10^18, so the loop below cannot overflow 64 bits. Empty text, a
    // lone sign and longer numbers go to `wholeNumber`.
    if (text.size() == pos || text.size() - pos > 18)
        return wholeNumber<std::int64_t>(text);
    std::int64_t value = 0;
    for (; pos < text.size(); ++pos) {
        // A character below '0' wraps round to a huge unsigned value, so the one comparison
        // catches characters on both sides of the digits.
        const unsigned digit = unsigned(text[pos]) - '0';
        if (digit > 9)
            return wholeNumber<std::int64_t>(text);
        value = value * 10 + digit;
    }
    return text[0] == '-' ? -value : value;
}

// Both limits are themselves accepted. `value` is written only when the number passes, so a
// caller's variable keeps its initial value after a problem.
std::optional<FileProblem> expectNumber(int line, const CheckedLines::Field& field, std::int64_t lowest, std::int64_t highest,
    const char* what, std::int64_t* value = nullptr)
{
    const auto number = numberOf(field.text);
    if (!number)
        return problemAt(line, field.column, std::string(what) + ": " + quotedText(field.text) + " is not a whole number");
    if (*number < lowest || *number > highest)
        return problemAt(line, field.column,
            std::string(what) + ": " + std::to_string(*number) + " is outside " + std::to_string(lowest) + ".." + std::to_string(highest));
    if (value)
        *value = *number;
    return std::nullopt;
}

// A numeric field of a record line.
struct NumberField {
    // Counted from 0 and used without a bounds check, so the caller must have run
    // `expectFieldCount` on the line first.
    std::size_t index;
    std::int64_t lowest;
    std::int64_t highest;
    const char* name;
};

std::optional<FileProblem> expectNumbers(int line, const std::vector<CheckedLines::Field>& fields, std::initializer_list<NumberField> rules)
{
    // Rules are tried in the order given and the first problem ends the check; a field that no
    // rule names is not looked at.
    for (const NumberField& rule : rules)
        if (auto problem = expectNumber(line, fields[rule.index], rule.lowest, rule.highest, rule.name))
            return problem;
    return std::nullopt;
}

// A line of a given count of numbers, separated as the editors' reader separates them:
// by blanks, and by one comma after a number.
struct NumberLine {
    std::string_view text;
    int line;
    // Not owned: the caller's string must live as long as this object is used.
    const char* what;
    std::size_t count;

    // Checks the count, then calls check(field, index) on each number field in turn.
    template<typename Check>
    std::optional<FileProblem> check(Check checkField) const
    {
        // The first walk only counts, so a wrong number of fields or a misplaced comma is told
        // before a bad number in the line. The second walk then hands out the fields.
        std::size_t found = 0;
        int extraColumn = 0;
        if (auto problem = forEachField([&](const CheckedLines::Field& field) {
                // True just once, at the first surplus field, whose column is kept while the
                // counting goes on for the message.
                if (++found == count + 1)
                    extraColumn = field.column;
                return std::optional<FileProblem>();
            }))
            return problem;
        if (found != count)
            return problemAt(line, found > count ? extraColumn : int(text.size()) + 1,
                std::string(what) + ": " + std::to_string(count) + " fields expected, " + std::to_string(found) + " found");
        std::size_t index = 0;
        return forEachField([&](const CheckedLines::Field& field) { return checkField(field, index++); });
    }

private:
    static bool isBlank(char c) { return c == ' ' || c == '\t'; }

    // Hands each field to `take`, which stops the walk by returning a problem. In ` 12 , 7,` it
    // gives 12 at column 2 and 7 at column 7; the comma at the end is accepted.
    template<typename Take>
    std::optional<FileProblem> forEachField(Take take) const
    {
        std::size_t pos = 0;
        while (true) {
            while (pos < text.size() && isBlank(text[pos]))
                ++pos;
            if (pos == text.size())
                return std::nullopt;
            // The comma that belongs to a number was already skipped with it, so one met here has
            // none: `5,,6` fails at column 3.
            if (text[pos] == ',')
                return problemAt(line, int(pos) + 1, std::string(what) + ": a comma with no number before it");
            const std::size_t start = pos;
            while (pos < text.size() && !isBlank(text[pos]) && text[pos] != ',')
                ++pos;
            if (auto problem = take(CheckedLines::Field{text.substr(start, pos - start), int(start) + 1}))
                return problem;
            // Blanks may stand between a number and its comma, so they are passed before looking
            // for it.
            while (pos < text.size() && isBlank(text[pos]))
                ++pos;
            if (pos < text.size() && text[pos] == ',')
                ++pos;
        }
    }
};

// A line of a file from `start`, and where the next one begins. A line end other than
// CR LF is a problem, which ends the lines that can be told apart.
struct LineAt {
    std::string_view text;
    // The offset to pass as the next `start`; it equals the size of the bytes once they are used
    // up.
    std::size_t next;
    std::optional<FileProblem> lineEndProblem;
};

// `start` must not lie past the end of the bytes; both callers stop when it reaches the size.
// `number` is used only in the problem's place.
LineAt lineAt(std::string_view bytes, std::size_t start, int number)
{
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    const void* lf = std::memchr(data + start, '\n', size - start);
    const std::size_t end = lf ? std::size_t(static_cast<const char*>(lf) - data) : size;
    // The search stops at the LF, so this finds the first CR of this line and never one of a later
    // line.
    const void* cr = std::memchr(data + start, '\r', end - start);
    const std::size_t crAt = cr ? std::size_t(static_cast<const char*>(cr) - data) : end;
    // A CR counts only directly before the LF. In "a", CR, "b", CR, LF the first CR is at 1 and
    // the LF at 4, so 1 + 1 < 4 and column 2 is told. The second test catches a CR that is the
    // file's last byte.
    if (cr && (crAt + 1 < end || !lf))
        return {bytes.substr(start, crAt - start), crAt + 1, problemAt(number, int(crAt - start) + 1, "a CR without LF ends the line")};
    if (lf && !cr)
        return {bytes.substr(start, end - start), end + 1, problemAt(number, int(end - start) + 1, "an LF without CR ends the line")};
    if (lf)
        return {bytes.substr(start, crAt - start), end + 1, std::nullopt};
    // Neither CR nor LF is left, so the rest of the bytes is the line and the problem lies just
    // past it.
    return {bytes.substr(start), size, problemAt(number, int(size - start) + 1, "the last line does not end with CR LF")};
}

// The header line: the width and the height, each within the grid.
std::optional<FileProblem> checkTerrainHeader(std::string_view text, std::int64_t (&size)[2])
{
    const NumberLine header{text, 1, "header", 2};
    return header.check([&](const CheckedLines::Field& field, std::size_t index) {
        // `check` has verified the count by now, so `index` stays within `size`. A width of 0 is
        // accepted, and each row must then hold no field.
        return expectNumber(1, field, 0, 1001, index == 0 ? "width" : "height", &size[index]);
    });
}

std::optional<FileProblem> checkTerrainRow(std::string_view text, int line, std::int64_t width)
{
    const std::string name = "row " + std::to_string(line - 2);
    const NumberLine row{text, line, name.c_str(), std::size_t(width)};
    return row.check([&](const CheckedLines::Field& field, std::size_t) { return expectNumber(line, field, -32768, 32767, "texture"); });
}

// Lines after the last record may only be empty.
std::optional<FileProblem> expectNothingAfter(const CheckedLines& lines, int lastLine)
{
    for (int line = lastLine + 1; line <= lines.count(); ++line) {
        // A line of only spaces or tabs has no fields, so it passes as empty too.
        if (!lines.fields(line).empty())
            return problemAt(line, lines.fields(line).front().column, "text after the last record");
    }
    return std::nullopt;
}

} // namespace

CheckedLines::CheckedLines(std::string_view bytes)
{
    // The first line end that is not CR LF is the file's problem: the lines stop there.
    for (std::size_t start = 0; start < bytes.size();) {
        LineAt line = lineAt(bytes, start, count() + 1);
        // The line is added even when its end is bad, so `count()` includes it; the checks look at
        // `lineEndProblem()` before anything else.
        lines_.push_back(line.text);
        if (line.lineEndProblem) {
            lineEndProblem_ = std::move(line.lineEndProblem);
            return;
        }
        start = line.next;
    }
}

// Splits the line anew on each call. Only spaces and tabs separate here, unlike in `NumberLine`:
// `3,4` is one field.
std::vector<CheckedLines::Field> CheckedLines::fields(int number) const
{
    const std::string_view text = line(number);
    std::vector<Field> found;
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
            ++pos;
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] != ' ' && text[pos] != '\t')
            ++pos;
        // Blanks at the end of a line leave `pos` at `start`, and no empty field is added for
        // them.
        if (pos > start)
            found.push_back({text.substr(start, pos - start), int(start) + 1});
    }
    return found;
}

std::optional<FileProblem> checkTerrainFile(std::string_view bytes)
{
    if (bytes.empty())
        return problemAt(1, 1, "empty file: the width and the height are missing");
    // One pass over the lines: a line end that is not CR LF is the problem wherever it
    // lies, and otherwise the header's, a missing row, the first row's or text after the
    // rows, in that order.
    std::int64_t size[2] = {0, 0};
    std::optional<FileProblem> headerProblem;
    std::optional<FileProblem> rowProblem;
    int lines = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        const int line = ++lines;
        const bool checkedRow = line >= 2 && line <= size[1] + 1 && !headerProblem && !rowProblem;
        LineAt at = lineAt(bytes, start, line);
        if (at.lineEndProblem)
            return std::move(at.lineEndProblem);
        start = at.next;
        if (line == 1)
            headerProblem = checkTerrainHeader(at.text, size);
        else if (checkedRow)
            rowProblem = checkTerrainRow(at.text, line, size[0]);
    }
    if (headerProblem)
        return headerProblem;
    const std::int64_t height = size[1];
    if (lines < height + 1)
        return problemAt(lines + 1, 1, "row " + std::to_string(lines - 1) + " is missing: " + std::to_string(height) + " rows expected");
    if (rowProblem)
        return rowProblem;
    // Even an empty line is a problem here, unlike after the records of a character or script
    // file.
    if (lines > height + 1)
        return problemAt(int(height) + 2, 1, "text after the last row");
    return std::nullopt;
}

std::optional<FileProblem> checkCollisionTable(std::string_view bytes)
{
    const CheckedLines lines(bytes);
    if (lines.lineEndProblem())
        return lines.lineEndProblem();
    // The whole line is compared, so both blanks around the count are required.
    if (lines.count() == 0 || lines.line(1) != " 176 ")
        return problemAt(1, 1, "the first line must be the count \" 176 \"");
    for (int entry = 0; entry < 176; ++entry) {
        const int line = entry + 2;
        if (line > lines.count())
            return problemAt(line, 1, "entry " + std::to_string(entry) + " is missing: 176 entries expected");
        // An exact comparison: a blank beside the digit is refused.
        if (lines.line(line) != "0" && lines.line(line) != "1")
            return problemAt(line, 1, "entry " + std::to_string(entry) + " must be 0 or 1");
    }
    if (lines.count() > 177)
        return problemAt(178, 1, "text after the last entry");
    return std::nullopt;
}

std::optional<FileProblem> checkCharacterFile(std::string_view bytes)
{
    const CheckedLines lines(bytes);
    if (lines.lineEndProblem())
        return lines.lineEndProblem();
    if (lines.count() < 2)
        return problemAt(lines.count() + 1, 1, "the player's place and the number of characters are expected");
    if (auto problem = expectFieldCount(lines, 1, 2, "player's place"))
        return problem;
    for (const auto& field : lines.fields(1))
        if (auto problem = expectNumber(1, field, 0, 1000, "player's place"))
            return problem;
    if (auto problem = expectFieldCount(lines, 2, 1, "number of characters"))
        return problem;
    std::int64_t characters = 0;
    if (auto problem = expectNumber(2, lines.fields(2)[0], 0, 32767, "number of characters", &characters))
        return problem;
    for (int line = 3; line < 3 + characters; ++line) {
        // Tested before the fields are read, so that no line past the end is asked for.
        if (line > lines.count())
            return problemAt(line, 1, "character " + std::to_string(line - 3) + " is missing");
        if (auto problem = expectFieldCount(lines, line, 7, "character"))
            return problem;
        // The seventh field, index 6, must be there but its content is not checked.
        if (auto problem = expectNumbers(line, lines.fields(line),
                {{0, -32768, 32767, "X"}, {1, -32768, 32767, "Y"}, {2, -32768, 32767, "type"},
                    {3, -32768, 32767, "starting direction"}, {4, 0, 1, "behaviour"}, {5, -32768, 32767, "action"}}))
            return problem;
    }
    return expectNothingAfter(lines, int(2 + characters));
}

std::optional<FileProblem> checkScriptFile(std::string_view bytes)
{
    const CheckedLines lines(bytes);
    if (lines.lineEndProblem())
        return lines.lineEndProblem();
    if (lines.count() < 1)
        return problemAt(1, 1, "the number of scripts is expected");
    if (auto problem = expectFieldCount(lines, 1, 1, "number of scripts"))
        return problem;
    std::int64_t scripts = 0;
    // The limit on the count also keeps the line numbers computed from it well within an int.
    if (auto problem = expectNumber(1, lines.fields(1)[0], 0, 32767, "number of scripts", &scripts))
        return problem;
    for (int line = 2; line < 2 + scripts; ++line) {
        if (line > lines.count())
            return problemAt(line, 1, "script " + std::to_string(line - 2) + " is missing");
        if (auto problem = expectFieldCount(lines, line, 6, "script"))
            return problem;
        // Index 3 has no rule: the fourth field counts towards the six but may hold any text
        // without blanks.
        if (auto problem = expectNumbers(line, lines.fields(line),
                {{0, -32768, 32767, "X"}, {1, -32768, 32767, "Y"}, {2, 1, 3, "type"}, {4, -32768, 32767, "first number"},
                    {5, -32768, 32767, "second number"}}))
            return problem;
    }
    return expectNothingAfter(lines, int(1 + scripts));
}

} // namespace core
