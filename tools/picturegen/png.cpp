/*
 * Passes pixels between byte vectors and PNG files, and compiles stb's code into the program: the
 * two IMPLEMENTATION macros may be defined in only one source file, or the linker finds
 * duplicates.
 */
#include "tools/picturegen/png.hpp"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace picturegen {

bool write_png(const std::filesystem::path& file, int width, int height,
               const std::vector<std::uint8_t>& rgba, std::string& error) {
    // The last argument is the row stride in bytes; rgba must hold height such rows.
    if (stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0) return true;
    error = "cannot write " + file.string();
    return false;
}

bool read_png(const std::filesystem::path& file, int& width, int& height,
              std::vector<std::uint8_t>& rgba) {
    int channels = 0;
    // The final 4 makes stb expand any picture to RGBA, whatever channels the file has.
    stbi_uc* data = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!data) return false;
    rgba.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    return true;
}

}  // namespace picturegen
