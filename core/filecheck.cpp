#include "filecheck.h"

#include "wholenumber.h"

#include <cstdint>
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
    const int column = fields.size() > count ? fields[count].column : int(lines.line(line).size()) + 1;
    return problemAt(line, column,
        std::string(what) + ": " + std::to_string(count) + " fields expected, " + std::to_string(fields.size()) + " found");
}

std::optional<FileProblem> expectNumber(int line, const CheckedLines::Field& field, std::int64_t lowest, std::int64_t highest,
    const char* what, std::int64_t* value = nullptr)
{
    const auto number = wholeNumber<std::int64_t>(field.text);
    if (!number)
        return problemAt(line, field.column, std::string(what) + ": \"" + std::string(field.text) + "\" is not a whole number");
    if (*number < lowest || *number > highest)
        return problemAt(line, field.column,
            std::string(what) + ": " + std::to_string(*number) + " is outside " + std::to_string(lowest) + ".." + std::to_string(highest));
    if (value)
        *value = *number;
    return std::nullopt;
}

// A numeric field of a record line.
struct NumberField {
    std::size_t index;
    std::int64_t lowest;
    std::int64_t highest;
    const char* name;
};

std::optional<FileProblem> expectNumbers(int line, const std::vector<CheckedLines::Field>& fields, std::initializer_list<NumberField> rules)
{
    for (const NumberField& rule : rules)
        if (auto problem = expectNumber(line, fields[rule.index], rule.lowest, rule.highest, rule.name))
            return problem;
    return std::nullopt;
}

// Lines after the last record may only be empty.
std::optional<FileProblem> expectNothingAfter(const CheckedLines& lines, int lastLine)
{
    for (int line = lastLine + 1; line <= lines.count(); ++line) {
        if (!lines.fields(line).empty())
            return problemAt(line, lines.fields(line).front().column, "text after the last record");
    }
    return std::nullopt;
}

} // namespace

CheckedLines::CheckedLines(std::string_view bytes)
{
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines_.push_back(bytes.substr(start));
            if (!lineEndProblem_)
                lineEndProblem_ = problemAt(count(), int(bytes.size() - start) + 1, "the last line does not end with CR LF");
            return;
        }
        lines_.push_back(bytes.substr(start, end - start));
        const bool crlf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
        if (!crlf && !lineEndProblem_)
            lineEndProblem_ = problemAt(count(), int(end - start) + 1, bytes[end] == '\r' ? "a CR without LF ends the line" : "an LF without CR ends the line");
        start = end + (crlf ? 2 : 1);
    }
}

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
        if (pos > start)
            found.push_back({text.substr(start, pos - start), int(start) + 1});
    }
    return found;
}

std::optional<FileProblem> checkTerrainFile(std::string_view bytes)
{
    const CheckedLines lines(bytes);
    if (lines.lineEndProblem())
        return lines.lineEndProblem();
    if (lines.count() == 0)
        return problemAt(1, 1, "empty file: the width and the height are missing");
    if (auto problem = expectFieldCount(lines, 1, 2, "header"))
        return problem;
    const auto header = lines.fields(1);
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (auto problem = expectNumber(1, header[0], 0, 1001, "width", &width))
        return problem;
    if (auto problem = expectNumber(1, header[1], 0, 1001, "height", &height))
        return problem;
    if (lines.count() < height + 1)
        return problemAt(lines.count() + 1, 1, "row " + std::to_string(lines.count() - 1) + " is missing: " + std::to_string(height) + " rows expected");
    for (int line = 2; line <= height + 1; ++line) {
        if (auto problem = expectFieldCount(lines, line, std::size_t(width), ("row " + std::to_string(line - 2)).c_str()))
            return problem;
        for (const auto& field : lines.fields(line))
            if (auto problem = expectNumber(line, field, -32768, 32767, "texture"))
                return problem;
    }
    if (lines.count() > height + 1)
        return problemAt(int(height) + 2, 1, "text after the last row");
    return std::nullopt;
}

std::optional<FileProblem> checkCollisionTable(std::string_view bytes)
{
    const CheckedLines lines(bytes);
    if (lines.lineEndProblem())
        return lines.lineEndProblem();
    if (lines.count() == 0 || lines.line(1) != " 176 ")
        return problemAt(1, 1, "the first line must be the count \" 176 \"");
    for (int entry = 0; entry < 176; ++entry) {
        const int line = entry + 2;
        if (line > lines.count())
            return problemAt(line, 1, "entry " + std::to_string(entry) + " is missing: 176 entries expected");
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
        if (line > lines.count())
            return problemAt(line, 1, "character " + std::to_string(line - 3) + " is missing");
        if (auto problem = expectFieldCount(lines, line, 7, "character"))
            return problem;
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
    if (auto problem = expectNumber(1, lines.fields(1)[0], 0, 32767, "number of scripts", &scripts))
        return problem;
    for (int line = 2; line < 2 + scripts; ++line) {
        if (line > lines.count())
            return problemAt(line, 1, "script " + std::to_string(line - 2) + " is missing");
        if (auto problem = expectFieldCount(lines, line, 6, "script"))
            return problem;
        if (auto problem = expectNumbers(line, lines.fields(line),
                {{0, -32768, 32767, "X"}, {1, -32768, 32767, "Y"}, {2, 1, 3, "type"}, {4, -32768, 32767, "first number"},
                    {5, -32768, 32767, "second number"}}))
            return problem;
    }
    return expectNothingAfter(lines, int(1 + scripts));
}

} // namespace core
