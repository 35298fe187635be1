// The sounds are generated: every clip the scenes name has its file under content/sounds and
// it decodes, and every committed sound is what the generator makes today (WAV to the byte;
// Ogg Vorbis, a lossy code, as decoded samples close to the fresh ones).
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "kits/sniper/hit_surface.hpp"
#include "scene_index.hpp"
#include "sound/clip.hpp"
#include "tools/soundgen/catalogue.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path sounds = fs::path(POLICE_TEST_CONTENT_DIR) / "sounds";
constexpr const char* regenerate =
    "; regenerate with `cmake --build <build> --target regenerate_sounds`";

// Clips named anywhere in a scene: an AudioSource's clip, and any component's `..._clip`.
void clips_in(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        const auto type = node.find("type");
        const auto fields = node.find("fields");
        if (type != node.end() && fields != node.end() && fields->is_object()) {
            for (const auto& [key, value] : fields->items()) {
                const bool named = (*type == "AudioSource" && key == "clip") ||
                                   (key.size() > 5 && key.ends_with("_clip"));
                if (named && value.is_string()) out.insert(value.get<std::string>());
            }
        }
    }
    if (node.is_structured())
        for (const auto& child : node) clips_in(child, out);
}

std::vector<std::uint8_t> bytes_of(const fs::path& p) {
    const std::string text = content_test::read_file(p);
    return {text.begin(), text.end()};
}

TEST(SoundContent, EveryClipTheGameNamesHasAFileThatDecodes) {
    std::set<std::string> clips = {kits::HitSurface().impact_clip};
    for (const auto& f : fs::directory_iterator(fs::path(POLICE_TEST_CONTENT_DIR) / "scenes"))
        if (f.path().extension() == ".json" && f.path().filename() != "build_list.json")
            clips_in(nlohmann::json::parse(content_test::read_file(f.path())), clips);
    EXPECT_GE(clips.size(), 9u);
    for (const std::string& clip : clips) {
        std::string error;
        const auto decoded = sound::load_clip(sounds, clip, error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_GT(decoded->frames(), 0) << clip;
    }
}

TEST(SoundContent, CommittedSoundsAreWhatTheGeneratorMakes) {
    std::set<std::string> made;
    for (const soundgen::Sound& s : soundgen::catalogue()) {
        const std::string file = soundgen::file_name(s);
        made.insert(file);
        const fs::path path = sounds / file;
        ASSERT_TRUE(fs::exists(path)) << file << " is missing" << regenerate;
        const sound::Clip fresh = soundgen::render(s);
        const auto committed = bytes_of(path);
        if (s.kind == soundgen::Kind::wav) {
            EXPECT_TRUE(committed == soundgen::file_bytes(s, fresh))
                << file << " is out of date" << regenerate;
            continue;
        }
        std::string error;
        const auto decoded = sound::decode_clip(committed, error);
        ASSERT_TRUE(decoded) << file << ": " << error;
        ASSERT_EQ(decoded->frames(), fresh.frames()) << file << " is out of date" << regenerate;
        double signal = 0, noise = 0;
        for (std::size_t i = 0; i < fresh.samples.size(); ++i) {
            const double x = fresh.samples[i], d = decoded->samples[i] - x;
            signal += x * x;
            noise += d * d;
        }
        // The code's error stays under 0.3 of the signal even on noise (the ambience); a sound
        // made differently is at least as far from it as it is loud.
        EXPECT_LT(std::sqrt(noise / signal), 0.4) << file << " is out of date" << regenerate;
    }
    for (const auto& f : fs::directory_iterator(sounds))
        EXPECT_TRUE(made.count(f.path().filename().string()))
            << f.path().filename() << " is no sound the generator makes";
}

}  // namespace
