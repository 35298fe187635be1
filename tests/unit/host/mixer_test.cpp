// The 3D mix, rendered without a sound card through OpenAL's loopback device: where a source
// is heard from, which sources get the few voices, that one clip is one buffer, and that a
// missing clip is one line and silence.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "engine/core/log.hpp"
#include "sound/mixer.hpp"
#include "sound/wav.hpp"

namespace {

namespace fs = std::filesystem;
constexpr int rate = 22050;

struct Levels {
    double left = 0, right = 0;
};

class Mix : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("mix_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        sound::Clip hum;
        for (int i = 0; i < rate; ++i)
            hum.samples.push_back(static_cast<std::int16_t>(12000 * std::sin(i * 0.2)));
        const auto bytes = sound::write_wav(hum);
        std::ofstream(dir / "hum.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        sound::Clip click;
        click.samples.assign(rate / 50, 8000);
        const auto click_bytes = sound::write_wav(click);
        std::ofstream(dir / "click.wav", std::ios::binary)
            .write(reinterpret_cast<const char*>(click_bytes.data()),
                   static_cast<std::streamsize>(click_bytes.size()));
        std::string error;
        ASSERT_TRUE(mixer.open_loopback(dir, rate, error)) << error;
    }
    void TearDown() override { fs::remove_all(dir); }

    static sound::Emitter at(const void* key, glm::vec3 where, const char* clip = "hum") {
        sound::Emitter e;
        e.key = key;
        e.clip = clip;
        e.position = where;
        e.loop = true;
        e.min_distance = 1.0f;
        return e;
    }

    // Mixes a while (past the library's fade in) and measures each channel's level.
    Levels levels(const sound::Hearing& h) {
        mixer.update(h, 0.016);
        std::vector<float> out(2 * 4096);
        mixer.render(out.data(), 2048);
        mixer.render(out.data(), 4096);
        Levels l;
        for (int i = 0; i < 4096; ++i) {
            l.left += out[2 * i] * out[2 * i];
            l.right += out[2 * i + 1] * out[2 * i + 1];
        }
        l.left = std::sqrt(l.left / 4096);
        l.right = std::sqrt(l.right / 4096);
        return l;
    }

    fs::path dir;
    sound::Mixer mixer;
    int a = 0, b = 0, c = 0;  // stand-ins for three sources
};

TEST_F(Mix, ASourceIsHeardFromItsSideAndFadesWithDistance) {
    sound::Hearing h;  // the ear at the origin looking along +Z: +X is on its right
    h.emitters = {at(&a, {-3, 0, 0})};
    const Levels left = levels(h);
    EXPECT_GT(left.left, 2.0 * left.right);
    h.emitters = {at(&a, {3, 0, 0})};
    const Levels right = levels(h);
    EXPECT_GT(right.right, 2.0 * right.left);
    // The ear turned round hears the same source on its other side.
    h.ear.forward = {0, 0, -1};
    const Levels turned = levels(h);
    EXPECT_GT(turned.left, 2.0 * turned.right);

    h.ear.forward = {0, 0, 1};
    h.emitters = {at(&a, {0, 0, 2})};
    const double near = levels(h).left;
    h.emitters = {at(&a, {0, 0, 8})};
    const double far = levels(h).left;
    EXPECT_NEAR(far / near, 0.25, 0.05);  // inverse distance past the 1 m of full volume

    // A flat source (music) keeps its level wherever it is.
    auto music = at(&a, {0, 0, 80});
    music.spatial = false;
    h.emitters = {music};
    const Levels flat = levels(h);
    EXPECT_NEAR(flat.left, flat.right, 0.02 * flat.left);
    EXPECT_GT(flat.left, 2.0 * far);
}

TEST_F(Mix, SourcesOfOneClipShareItsBufferAndTheVoiceLimitKeepsTheNearest) {
    sound::Hearing h;
    h.emitters = {at(&a, {0, 0, 30}), at(&b, {0, 0, 2}), at(&c, {0, 0, 10})};
    mixer.update(h, 0.016);
    EXPECT_EQ(mixer.buffers_loaded(), 1);
    EXPECT_EQ(mixer.voices_playing(), 3);
    EXPECT_NE(mixer.buffer_of(&a), 0u);
    EXPECT_EQ(mixer.buffer_of(&a), mixer.buffer_of(&b));

    mixer.set_voice_limit(2);
    mixer.update(h, 0.016);
    EXPECT_EQ(mixer.voices_playing(), 2);
    EXPECT_EQ(mixer.buffer_of(&a), 0u);  // the farthest lost its voice
    EXPECT_NE(mixer.buffer_of(&b), 0u);
    // It wins one back when a nearer one goes quiet.
    h.emitters.erase(h.emitters.begin() + 1);
    mixer.update(h, 0.016);
    EXPECT_NE(mixer.buffer_of(&a), 0u);
    EXPECT_EQ(mixer.voices_playing(), 2);
}

TEST_F(Mix, AOneShotRingsOutFreeingItsVoiceAndPlaysAgainWhenAskedAgain) {
    mixer.set_voice_limit(1);
    sound::Hearing h;
    auto shot = at(&a, {0, 0, 1}, "click");
    shot.loop = false;
    shot.plays = 1;
    h.emitters = {shot, at(&b, {0, 0, 50})};
    mixer.update(h, 0.016);
    EXPECT_NE(mixer.buffer_of(&a), 0u);
    std::vector<float> out(2 * rate / 5);
    mixer.render(out.data(), rate / 5);  // longer than the click
    mixer.update(h, 0.2);
    mixer.update(h, 0.016);
    EXPECT_EQ(mixer.buffer_of(&a), 0u) << "a rung out one-shot still holds its voice";
    EXPECT_NE(mixer.buffer_of(&b), 0u);
    h.emitters[0].plays = 2;
    mixer.update(h, 0.016);
    EXPECT_NE(mixer.buffer_of(&a), 0u);
    EXPECT_EQ(mixer.voices_playing(), 1);
    // A new scene's source where the old one was starts its count again: it still plays.
    mixer.render(out.data(), rate / 5);
    mixer.update(h, 0.2);
    h.emitters[0].plays = 1;
    mixer.update(h, 0.016);
    EXPECT_NE(mixer.buffer_of(&a), 0u);
    EXPECT_EQ(mixer.voices_playing(), 1);
}

TEST_F(Mix, AnApproachingSourceSoundsHigherThanARecedingOne) {
    // Zero crossings a second stand for the pitch heard.
    const auto crossings = [&](float step) {
        sound::Hearing h;
        for (int frame = 0; frame < 3; ++frame) {
            h.emitters = {at(&a, {0, 0, 40.0f + step * frame})};
            mixer.update(h, 0.1);
        }
        std::vector<float> out(2 * 4096);
        mixer.render(out.data(), 4096);
        int n = 0;
        for (int i = 1; i < 4096; ++i) n += (out[2 * i] > 0) != (out[2 * i - 2] > 0);
        return n;
    };
    const int towards = crossings(-3.0f), still = crossings(0.0f), away = crossings(3.0f);
    EXPECT_GT(towards, still + still / 20);  // 30 m/s is about a tenth of the speed of sound
    EXPECT_LT(away, still - still / 20);
}

TEST_F(Mix, AMissingClipIsOneLineAndSilence) {
    const std::uint64_t start = engine::Logger::get().next_sequence();
    sound::Hearing h;
    h.emitters = {at(&a, {0, 0, 2}, "no_such_clip")};
    Levels l;
    for (int frame = 0; frame < 3; ++frame) l = levels(h);
    EXPECT_EQ(l.left + l.right, 0.0);
    std::uint64_t cursor = start;
    const auto lines = engine::Logger::get().since(cursor);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"no_such_clip\""), std::string::npos) << lines[0];
    // The rest of the mix goes on.
    h.emitters.push_back(at(&b, {0, 0, 2}));
    EXPECT_GT(levels(h).left, 0.01);
}

TEST(Voices, TheLoudestOnArrivalWinAndTheNearerOfEquals) {
    const glm::vec3 ear(0.0f);
    const auto e = [](float z, float volume, bool spatial = true) {
        sound::Emitter x;
        x.position = {0, 0, z};
        x.volume = volume;
        x.spatial = spatial;
        x.min_distance = 1.0f;
        return x;
    };
    const struct {
        const char* name;
        std::vector<sound::Emitter> emitters;
        int voices;
        std::vector<int> chosen;
    } cases[] = {
        {"room for all", {e(50, 1), e(5, 1)}, 2, {0, 1}},
        {"nearest", {e(50, 1), e(5, 1), e(20, 1)}, 2, {1, 2}},
        {"a loud far one beats a quiet near one", {e(4, 0.1f), e(8, 1)}, 1, {1}},
        {"within full volume the nearer", {e(0.9f, 1), e(0.5f, 1)}, 1, {1}},
        {"music beats a far engine", {e(300, 0.5f, false), e(20, 1)}, 1, {0}},
        {"no voices", {e(1, 1)}, 0, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sound::choose_voices(c.emitters, ear, c.voices), c.chosen) << c.name;
}

}  // namespace
