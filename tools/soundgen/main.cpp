// soundgen: writes the game's sounds into <content>/sounds. Usage: soundgen <content folder>
#include <iostream>

#include "catalogue.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: soundgen <content folder>\n";
        return 2;
    }
    if (!soundgen::write_all(std::filesystem::path(argv[1]) / "sounds")) return 1;
    std::cout << "soundgen: wrote " << soundgen::catalogue().size() << " sounds\n";
    return 0;
}
