// picturegen CONTENT_DIR: writes the interface's icons and the mode tiles into
// CONTENT_DIR/pictures.
#include <filesystem>
#include <iostream>

#include "tools/picturegen/icons.hpp"
#include "tools/picturegen/png.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: picturegen CONTENT_DIR\n";
        return 2;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / "pictures";
    std::error_code ec;
    // The error code is not read: if the folder cannot be made, the first write below fails and
    // reports it.
    std::filesystem::create_directories(folder, ec);
    for (const picturegen::Picture& p : picturegen::pictures()) {
        std::string error;
        // Stops at the first failure with status 1, leaving the pictures already written in place;
        // status 2 is kept for a wrong call.
        if (!picturegen::write_png(folder / (p.name + ".png"), p.width, p.height, p.rgba, error)) {
            std::cerr << "picturegen: " << error << "\n";
            return 1;
        }
    }
    std::cout << "picturegen: wrote " << picturegen::pictures().size() << " pictures in "
              << folder.string() << "\n";
    return 0;
}
