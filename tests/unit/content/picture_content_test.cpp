// The icons and mode tiles in content/pictures are generated: each committed PNG must load and hold
// what picturegen paints today.
#ifdef POLICE_HAS_PICTUREGEN
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/picturegen/icons.hpp"
#include "tools/picturegen/png.hpp"

namespace {

// Compares each picture the generator paints in memory with the PNG stored under the same name,
// first by width and height and then byte by byte over the RGBA data.
const std::filesystem::path pictures = std::filesystem::path(POLICE_TEST_CONTENT_DIR) / "pictures";

TEST(Pictures, EveryIconIsCommittedAsPicturegenPaintsIt) {
    for (const picturegen::Picture& icon : picturegen::pictures()) {
        SCOPED_TRACE(icon.name);
        int w = 0, h = 0;
        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(picturegen::read_png(pictures / (icon.name + ".png"), w, h, rgba))
            << "missing or not a PNG; build the regenerate_pictures target";
        ASSERT_EQ(w, icon.width);
        ASSERT_EQ(h, icon.height);
        std::size_t differ = 0;
        // One step of difference in a byte is tolerated: 200 against 201 passes, 200 against 202
        // is counted. Both buffers share one index, so the size checks have to come first.
        for (std::size_t i = 0; i < rgba.size(); ++i)
            differ += std::abs(int(rgba[i]) - int(icon.rgba[i])) > 1 ? 1 : 0;
        EXPECT_EQ(differ, 0u) << "out of date; build the regenerate_pictures target";
    }
}

}  // namespace
#endif
