#include "mapcheck.h"

#include "wholenumber.h"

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
        if (!size || *size < 1 || *size > 32767 || lines.line(line).find(' ') != std::string_view::npos)
            return core::FileProblem{line, 1, std::string(names[line - 1]) + " must be a whole number from 1 to 32767, alone on its line"};
        sizes[line - 1] = *size;
    }
    if (sizes[0] * sizes[1] > 32767)
        return core::FileProblem{2, 1, std::to_string(sizes[0]) + " × " + std::to_string(sizes[1]) + " cells: at most 32767"};
    for (int row = 0; row < sizes[1]; ++row) {
        const int line = row + 3;
        if (line > lines.count())
            return core::FileProblem{line, 1, "row " + std::to_string(row) + " is missing"};
        const std::string_view codes = lines.line(line);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const char c = codes[i];
            if (!std::isdigit(static_cast<unsigned char>(c)) && !(c >= 'A' && c <= 'F'))
                return core::FileProblem{line, int(i) + 1, std::string("'") + c + "' is no tile code digit (0 to 9, A to F)"};
        }
        if (std::int64_t(codes.size()) != 2 * sizes[0])
            return core::FileProblem{line, int(codes.size()) + 1,
                "row " + std::to_string(row) + ": " + std::to_string(2 * sizes[0]) + " characters expected, " + std::to_string(codes.size()) + " found"};
    }
    if (lines.count() > sizes[1] + 2)
        return core::FileProblem{int(sizes[1]) + 3, 1, "text after the last row"};
    return std::nullopt;
}
