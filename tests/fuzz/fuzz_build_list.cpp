// Build list reader under libFuzzer: any bytes as scenes/build_list.json of a content folder
// that holds one small scene file, read the way police-sim reads it at start-up.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "engine/scenefile/scene_library.hpp"

namespace {
const std::filesystem::path& content() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fuzz-build-list-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        engine::Logger::get().set_echo(false);
        std::filesystem::create_directories(std::filesystem::path(pattern) / "scenes");
        std::ofstream(std::filesystem::path(pattern) / "scenes" / "a.json") << R"({"objects": []})";
        return std::filesystem::path(pattern);
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(content() / "scenes" / "build_list.json",
                          std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const engine::SceneLibrary library(content());
    for (const engine::SceneEntry& e : library.scenes()) (void)library.file_of(e);
    (void)library.validate_all();
    return 0;
}
