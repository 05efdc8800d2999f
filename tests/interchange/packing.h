#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Layer data as the map files carry it, made for the tests: gids as 32-bit
// little-endian bytes, packed with each compression, and written as base64.
std::string gidBytes(const std::vector<std::uint32_t>& gids);
std::string zlibPacked(const std::string& bytes);
std::string gzipPacked(const std::string& bytes);
std::string zstdPacked(const std::string& bytes);
std::string encodeBase64(const std::string& bytes);
