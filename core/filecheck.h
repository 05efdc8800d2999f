#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// Strict checks of the game's files against the form the editors write, for tools that
// vet data before the game reads it. Each finds the first problem, with its place.

struct FileProblem {
    int line = 0; // from 1
    int column = 0; // from 1, in bytes
    std::string message;
};

std::optional<FileProblem> checkTerrainFile(std::string_view bytes);
std::optional<FileProblem> checkCollisionTable(std::string_view bytes);
std::optional<FileProblem> checkCharacterFile(std::string_view bytes);
std::optional<FileProblem> checkScriptFile(std::string_view bytes);

// A file cut into CR LF lines, its fields separated by blanks, for the checks.
class CheckedLines {
public:
    struct Field {
        std::string_view text;
        int column = 0;
    };

    explicit CheckedLines(std::string_view bytes);

    // A problem with the line ends (a lone CR or LF, a last line without its CR LF), if any.
    const std::optional<FileProblem>& lineEndProblem() const { return lineEndProblem_; }
    int count() const { return int(lines_.size()); }
    std::string_view line(int number) const { return lines_[std::size_t(number - 1)]; }
    std::vector<Field> fields(int number) const;

private:

    std::vector<std::string_view> lines_;
    std::optional<FileProblem> lineEndProblem_;
};

} // namespace core
