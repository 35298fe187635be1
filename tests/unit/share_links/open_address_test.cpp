// The device opens store pages and web pages only: http, https and market addresses.
// Anything else is refused with an error line naming its scheme, and nothing opens.
#include "engine/device/device.hpp"
#include "share_links_world.hpp"

namespace share_links_test {
namespace {

using OpenAddress = SettingsFolder;

TEST_F(OpenAddress, OnlyWebAndStoreAddressesOpen) {
    struct Case {
        const char* address;
        const char* refused_for;  // nullptr = opens; else what the error line names
    };
    const Case cases[] = {
        {"https://shop.test/app", nullptr},
        {"http://shop.test/app", nullptr},
        {"market://details?id=police", nullptr},
        {"HTTPS://shop.test/app", nullptr},  // schemes ignore case
        {"ftp://shop.test/app", "\"ftp\""},
        {"file:///etc/passwd", "\"file\""},
        {"javascript:alert(1)", "\"javascript\""},
        {"intent://scan#Intent;end", "\"intent\""},
        {"httpx://shop.test", "\"httpx\""},
        {"shop.test/app", "no scheme"},
        {"://shop.test", "no scheme"},
        {"", "no scheme"},
    };
    engine::device::open_url("https://before.test/");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const std::string before = engine::device::last_url();
        const bool opened = engine::device::open_url(c.address);
        if (!c.refused_for) {
            EXPECT_TRUE(opened);
            EXPECT_EQ(engine::device::last_url(), c.address);
        } else {
            EXPECT_FALSE(opened);
            EXPECT_EQ(engine::device::last_url(), before);
            EXPECT_TRUE(logged({"error: open address: refused", c.refused_for}));
        }
    }
}

}  // namespace
}  // namespace share_links_test
