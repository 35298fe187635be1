// Clip files: what decodes, and that a missing or damaged clip is one line naming it and
// silence, however often it is asked for.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <fstream>

#include "engine/core/log.hpp"
#include "sound/clip.hpp"
#include "sound/wav.hpp"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

sound::Clip tone(int frames) {
    sound::Clip c;
    c.rate = 22050;
    for (int i = 0; i < frames; ++i)
        c.samples.push_back(static_cast<std::int16_t>(10000 * std::sin(i * 0.1)));
    return c;
}

class ClipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("clips_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        const auto wav = sound::write_wav(tone(500));
        write_file(dir / "good.wav", wav);
        const auto ogg =
            read_file(fs::path(POLICE_TEST_CONTENT_DIR) / "sounds" / "police_siren.ogg");
        ASSERT_GT(ogg.size(), 1000u);
        write_file(dir / "good.ogg", ogg);
        write_file(dir / "cut.wav", {wav.begin(), wav.begin() + 60});
        write_file(dir / "cut.ogg", {ogg.begin(), ogg.begin() + 120});
        write_file(dir / "empty.wav", {});
        write_file(dir / "words.wav", {'h', 'e', 'l', 'l', 'o'});
        auto odd = wav;
        odd[20] = 2;  // the format tag: ADPCM, which we do not read
        write_file(dir / "adpcm.wav", odd);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(ClipFiles, GoodFilesDecodeAndBadOnesSayWhichClip) {
    const struct {
        const char* clip;
        bool decodes;
    } cases[] = {{"good", true},   {"missing", false}, {"cut", false},
                 {"empty", false}, {"words", false},   {"adpcm", false}};
    for (const auto& c : cases) {
        std::string error;
        const auto clip = sound::load_clip(dir, c.clip, error);
        EXPECT_EQ(clip.has_value(), c.decodes) << c.clip << ": " << error;
        if (!c.decodes) {
            EXPECT_NE(error.find(std::string("\"") + c.clip + "\""), std::string::npos) << error;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        }
    }
    // .ogg is looked for first; the WAV round trip keeps every sample.
    std::string error;
    const auto ogg = sound::load_clip(dir, "good", error);
    ASSERT_TRUE(ogg);
    EXPECT_GT(ogg->seconds(), 1.0);
    const auto wav = sound::decode_clip(read_file(dir / "good.wav"), error);
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->samples, tone(500).samples);
    // A cut Ogg stream is damaged too, even if it starts right.
    EXPECT_FALSE(sound::decode_clip(read_file(dir / "cut.ogg"), error));
}

TEST_F(ClipFiles, AWavReaderSkipsChunksItDoesNotNeedAndRefusesOnesThatOverrun) {
    auto wav = sound::write_wav(tone(10));
    // A LIST chunk between fmt and data, as recorders write.
    const std::vector<std::uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
    wav.insert(wav.begin() + 36, list.begin(), list.end());
    std::string error;
    const auto read = sound::read_wav(wav, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->samples, tone(10).samples);
    wav[40] = 0xff;  // the LIST chunk now claims more bytes than the file has
    EXPECT_FALSE(sound::read_wav(wav, error));
}

}  // namespace
