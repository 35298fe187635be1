#pragma once
// PNG files of 8-bit RGBA pictures, through stb's reader and writer.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace picturegen {

bool write_png(const std::filesystem::path& file, int width, int height,
               const std::vector<std::uint8_t>& rgba, std::string& error);
// False when the file is missing or is no picture.
bool read_png(const std::filesystem::path& file, int& width, int& height,
              std::vector<std::uint8_t>& rgba);

}  // namespace picturegen
