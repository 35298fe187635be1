// Settings reader under libFuzzer: any bytes as content/settings.json, read through every
// reader the game uses, with keys that are there in the real file and keys that are not.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.hpp"
#include "game/core/Settings.hpp"

namespace {
const std::filesystem::path& settings_dir() {
    static const std::filesystem::path dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fuzz-settings-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        engine::Logger::get().set_echo(false);
        game::set_content_dir(pattern);
        return std::filesystem::path(pattern);
    }();
    return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(settings_dir() / "settings.json", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    (void)game::setting_link("rate");
    (void)game::setting_link("");
    (void)game::setting_share_text("menu", "subject");
    (void)game::setting_share_text("menu", "body");
    (void)game::setting_text({"ads", "primary", "appId"});
    (void)game::setting_text({});
    (void)game::setting_number({"ads", "simulation", "load_delay"}, 1.0);
    (void)game::setting_flag({"ads", "simulation", "test_mode"}, false);
    return 0;
}
