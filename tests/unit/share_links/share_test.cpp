// The share button through the share kit: what the sheet is handed (subject, text and the
// chooser's title), texts from the settings, intents the kit refuses, and the last share as
// the console and the host's listener see it.
#include <sstream>

#include "engine/console/console.hpp"
#include "engine/core/object.hpp"
#include "game/frontend/ShareAppLink.hpp"
#include "kits/share/share.hpp"
#include "share_links_world.hpp"

namespace share_links_test {
namespace {

namespace share = kits::share;

// Sends shares into the kit by pressing a ShareAppLink or by starting hand-built intents, then
// compares two records of the outcome: the kit's own last share and count, and the copies a
// listener gathers in heard. The fixture adds an engine with one button to the settings folder,
// whose share entries "menu" and "half" the tests read. The base SetUp runs first, so the types
// are registered, the process reset and settings.json written before the engine exists; teardown
// goes in reverse. The console test instead lets the console build an engine of its own.
class Sharing : public SettingsFolder {
protected:
    void SetUp() override {
        SettingsFolder::SetUp();
        world = std::make_unique<engine::Engine>();
        button = world->create_object("ShareButton")->add_component<ShareAppLink>();
        share::set_share_listener([this](const share::Share& s) { heard.push_back(s); });
    }
    void TearDown() override {
        // A process reset keeps the listener, and this one captures the fixture, so it is cleared
        // here; otherwise a later share would push into a destroyed heard.
        share::set_share_listener({});
        world.reset();
        SettingsFolder::TearDown();
    }
    // Fits only shares sent through the button, since it expects the title "Share Via" in both
    // records. The ASSERTs guard the dereference and back(), but a failure leaves just this helper
    // and the calling test goes on.
    void expect_last(const std::string& subject, const std::string& text) {
        ASSERT_TRUE(share::last_share().has_value());
        EXPECT_EQ(share::last_share()->subject, subject);
        EXPECT_EQ(share::last_share()->text, text);
        EXPECT_EQ(share::last_share()->title, "Share Via");
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back().subject, subject);
        EXPECT_EQ(heard.back().text, text);
        EXPECT_EQ(heard.back().title, "Share Via");
    }

    std::unique_ptr<engine::Engine> world;
    ShareAppLink* button = nullptr;
    std::vector<share::Share> heard;
};

TEST_F(Sharing, DefaultFieldsAreSentUnderTheChooserTitle) {
    EXPECT_FALSE(share::last_share().has_value());
    button->shareText();
    expect_last("eg. subject", "eg. body text");
    // One press makes one share and one listener call.
    EXPECT_EQ(share::share_count(), 1);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(Sharing, TheScenesTextsAreSent) {
    button->subject = "Police Chase";
    // The line break and the spaces around it must reach the sheet unchanged.
    button->body = "Catch them all \n https://shop.test/us";
    button->shareText();
    expect_last("Police Chase", "Catch them all \n https://shop.test/us");
}

TEST_F(Sharing, ASettingsEntryFillsOnlyTheTextsTheSceneLeftEmpty) {
    // The scene's own texts win over an entry that has both.
    button->subject = "From the scene";
    button->body = "Scene body";
    button->shareSetting = "menu";
    button->shareText();
    expect_last("From the scene", "Scene body");

    // Only the subject is emptied, so the entry supplies "Come and chase" while its body loses to
    // the "Scene body" still set from the step before.
    button->subject = "";
    button->shareText();
    expect_last("Come and chase", "Scene body");
    // Has to come before the "half" step: logged() searches every line since the test began, and
    // the steps below do write warnings.
    EXPECT_FALSE(logged({"warning"}));

    // An entry without a body leaves the empty field empty, and says which key it lacked.
    button->body = "";
    // The subject is still empty from the step above, so this entry fills it.
    button->shareSetting = "half";
    button->shareText();
    expect_last("Only a subject", "");
    EXPECT_TRUE(logged({"warning", "settings.json", "share.half.body"}));

    button->shareSetting = "nothere";
    // The subject gets a text again while the body stays empty. With no entry to read, the share
    // still goes out, with an empty body and a warning naming the whole entry.
    button->subject = "eg. subject";
    button->shareText();
    expect_last("eg. subject", "");
    EXPECT_TRUE(logged({"warning", "settings.json", "share.nothere"}));
}

TEST_F(Sharing, OnlyPlainTextSendsAreShares) {
    share::Intent send;
    send.set_action(std::string(share::ACTION_SEND)).set_type(std::string(share::TEXT_PLAIN));
    send.put_extra(std::string(share::EXTRA_SUBJECT), "s")
        .put_extra(std::string(share::EXTRA_TEXT), "t");

    // Started without a chooser it still shares, with no title on the sheet.
    EXPECT_TRUE(share::start_activity(send));
    ASSERT_TRUE(share::last_share().has_value());
    EXPECT_EQ(share::last_share()->title, "");

    // Each refused intent starts as a copy of the good one and differs in a single trait, so the
    // warning can be tied to that trait.
    share::Intent picture = send;
    picture.set_type("image/png");
    share::Intent view = send;
    view.set_action("android.intent.action.VIEW");
    // Has the chooser action but no intent inside it to send.
    share::Intent empty_chooser;
    empty_chooser.set_action(std::string(share::ACTION_CHOOSER));
    struct Case {
        const char* name;
        share::Intent intent;
        // A piece of the warning line that tells this refusal from the others.
        const char* warning;
    };
    const Case refused[] = {
        {"a picture", share::Intent::create_chooser(picture, "Share Via"), "image/png"},
        {"another action", share::Intent::create_chooser(view, "Share Via"), "action.VIEW"},
        {"a chooser around nothing", empty_chooser, "chooser"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(share::start_activity(c.intent));
        EXPECT_TRUE(logged({"warning: share:", c.warning}));
    }
    // Refusals neither count nor reach the listener: both numbers still stand at 1 from the plain
    // send above.
    EXPECT_EQ(share::share_count(), 1);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(share::last_share()->title, "");  // still the first one
}

TEST_F(Sharing, AChooserKeepsItsOwnCopyOfTheSend) {
    share::Intent send;
    send.set_action(std::string(share::ACTION_SEND)).set_type(std::string(share::TEXT_PLAIN));
    send.put_extra(std::string(share::EXTRA_TEXT), "first");
    const share::Intent chooser = share::Intent::create_chooser(send, "Share Via");
    // If the chooser merely pointed at send, this text would be the one shared.
    send.put_extra(std::string(share::EXTRA_TEXT), "changed afterwards");
    ASSERT_TRUE(share::start_activity(chooser));
    EXPECT_EQ(share::last_share()->text, "first");
}

TEST_F(Sharing, ResetForgetsTheLastShareButKeepsTheHostsListener) {
    button->shareText();
    engine::reset_process();
    EXPECT_FALSE(share::last_share().has_value());
    EXPECT_EQ(share::share_count(), 0);
    button->shareText();
    // heard belongs to the fixture and is not reset, so the presses before and after the reset add
    // up to 2.
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(Sharing, TheConsoleReadsTheLastShare) {
    std::ostringstream out;
    engine::Console console(
        [] {
            auto e = std::make_unique<engine::Engine>();
            // The script calls the component by type name, so the engine needs one ShareAppLink in
            // it. The body is left alone, which is why the script expects the default "eg. body
            // text".
            auto* b = e->create_object("ShareButton")->add_component<ShareAppLink>();
            b->subject = "Police Chase";
            return e;
        },
        out);
    std::istringstream script(R"(expect share.subject == null
expect share.count == 0
call ShareAppLink shareText
expect share.subject == "Police Chase"
expect share.text == "eg. body text"
expect share.title == "Share Via"
expect share.count == 1
reset
expect share.title == null
expect share.count == 0
)");
    // Only expect lines are tallied: two before the call, four after it and two after the reset
    // make 8.
    EXPECT_EQ(console.run_script(script), 0) << out.str();
    EXPECT_NE(out.str().find("8 passed, 0 failed"), std::string::npos) << out.str();

    std::istringstream write(R"(set share.subject "x")");
    // Writing to a share value makes the script return 2 rather than 0, with the reason in the
    // output.
    EXPECT_EQ(console.run_script(write), 2) << out.str();
    EXPECT_NE(out.str().find("read-only"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace share_links_test
