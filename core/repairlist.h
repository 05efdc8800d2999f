#pragma once

#include "countof.h"
#include "filecheck.h"
#include "terraincells.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// What a lenient reading of a file does to the values it holds, where they are not what
// the cells receive, each placed in the file.
struct Repairs {
    std::size_t count = 0;
    std::vector<FileProblem> first; // the first few, in the order of the file
};

// The line and column of a byte of a file, counted as CheckedLines counts them.
FileProblem problemAtByte(std::string_view bytes, std::size_t offset, std::string message);

// The repairs the terrain reader tells while it reads `bytes` into a fresh terrain, whose
// cells are 0: a field that is no number or does not fit 16 bits, the cells a short file
// lacks, the numbers after the last cell.
class TerrainRepairList : public CellRepairs {
public:
    explicit TerrainRepairList(std::string_view bytes, std::size_t kept = 5) : bytes_(bytes), kept_(kept) {}

    const Repairs& repairs() const { return repairs_; }

    void beyond16Bits(std::size_t offset, std::int64_t x, std::int64_t y, std::int32_t value) override;
    void notANumber(std::size_t offset, std::int64_t x, std::int64_t y, std::string_view field, std::optional<std::int16_t> held) override;
    void textEnds(std::int64_t found, std::int64_t cells, std::optional<std::int16_t> held) override;
    void fieldsAfterLastCell(std::size_t offset, std::size_t count) override;

private:
    void add(std::size_t offset, std::string message);

    std::string_view bytes_;
    std::size_t kept_;
    Repairs repairs_;
};

} // namespace core
