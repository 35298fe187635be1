/*
 * Keeps four settings rows and a volume slider in step with the progress store, and passes the
 * choices on to the engine and the running level. The row helper ties a setting's key, top value,
 * shown index, labels and arrows together, so the other helpers serve all four rows. An arrow
 * press runs through step: select changes the display, store_and_apply saves it, and
 * refresh_arrows sets the arrows. The Select_ operations change only the display until the
 * matching Selected_ one saves. Because apply reads the store and not the display, a value must be
 * saved before it is applied.
 */
#include "game/frontend/My_Game_Settings.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/media/audio_source.hpp"
#include "engine/media/render_settings.hpp"
#include "engine/store/progress_store.hpp"
#include "engine/ui/button.hpp"
#include "game/core/Keys.hpp"
#include "game/mission/GameManager.hpp"
#include "game/mission/singletons.hpp"

// Set in on_create, so a panel created later takes the place of an earlier one.
engine::ComponentRef<My_Game_Settings> My_Game_Settings::instance;

namespace {

// Compared letter for letter with the running scene's name. If one differs, in_scene turns false
// and the scene's share of apply is skipped without a message.
constexpr std::string_view kGamePlay = "Game Play";
constexpr std::string_view kMainMenu = "Main Menu";

// With no engine running the answer is false, so scene-dependent work is skipped.
bool in_scene(std::string_view scene) {
    const engine::Engine* running = engine::Engine::current();
    return running && running->scene_name() == scene;
}

}  // namespace

std::string My_Game_Settings::where() const {
    return "My_Game_Settings on " + engine::object_path(object());
}

// ---- lifecycle ---------------------------------------------------------------------------------

void My_Game_Settings::on_create() {
    instance = this;
    engine::ProgressStore& store = engine::store();
    // A mark of 0 means the volume was never set up: it goes to full and the mark is raised, so a
    // volume the player later saves, even 0, survives the next creation. This must come before
    // restore_slider, which reads the key.
    if (store.get_int(game::keys::volumeFIRST) == 0) {
        store.set_int(game::keys::volumeFIRST, 1);
        store.set_float(game::keys::volume, 1.0f);
    }
    for (Kind kind : {Kind::graphics, Kind::accel, Kind::controls}) {
        show_stored(kind);
        apply(kind);
    }
    // The sound choice is only shown here: applying it is the scene start-up's business.
    show_stored(Kind::sounds);
    restore_slider();
}

void My_Game_Settings::on_start() {
    // Does nothing outside "Game Play", so the same panel can sit in the menu.
    gamePlayStartSoundCheck();
}

void My_Game_Settings::on_frame() {
    // The shown indices are reflected fields and can be set from outside, so each frame pulls them
    // back into range. Labels, arrows and the store are left alone.
    for (Kind kind : {Kind::graphics, Kind::accel, Kind::controls, Kind::sounds}) {
        const Row r = row(kind);
        *r.shown = std::clamp(*r.shown, 0, r.top);
    }
}

// ---- the four rows -----------------------------------------------------------------------------

My_Game_Settings::Row My_Game_Settings::row(Kind kind) {
    switch (kind) {
        case Kind::graphics:
            return {game::keys::SelectedGraphics,
                    kGraphicsTop,
                    &Selected_Graphic_Index,
                    &Graphics,
                    &Graphics_left,
                    &Graphics_right,
                    "Graphics"};
        case Kind::accel:
            return {game::keys::auto_, kAccelTop,    &Selected_Accel_Index, &Acceleration,
                    &Accel_left,       &Accel_right, "Acceleration"};
        case Kind::controls:
            return {game::keys::controls,
                    kControlsTop,
                    &Selected_Control_Index,
                    &Controls,
                    &Control_left,
                    &Control_right,
                    "Controls"};
        case Kind::sounds:
            // Sounds leaves the switch for the return below it, which also gives the function a
            // value on every path.
            break;
    }
    return {game::keys::Sounds, kSoundsTop, &Selected_Sound_Index, &Sounds, &Sound_left,
            &Sound_Right,       "Sounds"};
}

// Turns the text a button passes into a row. The acceleration row answers to "Accel" here, though
// log messages call it "Acceleration". On an unknown name kind is left unset, so callers must test
// the result before using it.
bool My_Game_Settings::row_named(std::string_view name, Kind& kind) const {
    if (name == "Graphics")
        kind = Kind::graphics;
    else if (name == "Accel")
        kind = Kind::accel;
    else if (name == "Controls")
        kind = Kind::controls;
    else if (name == "Sounds")
        kind = Kind::sounds;
    else
        return false;
    return true;
}

// Clamps for display only and does not rewrite the key. With a top of 2, a stored 5 logs a warning
// and shows 2, while the store still holds 5.
int My_Game_Settings::stored(Kind kind) {
    const Row r = row(kind);
    const int value = engine::store().get_int(r.key);
    const int shown = std::clamp(value, 0, r.top);
    if (shown != value) {
        engine::log_warning(where() + ": stored \"" + std::string(r.key) + "\" is " +
                            std::to_string(value) + ", outside 0.." + std::to_string(r.top) +
                            "; showing " + std::to_string(shown));
    }
    return shown;
}

void My_Game_Settings::show_stored(Kind kind) {
    // Selection goes first because refresh_arrows works from the shown index it sets.
    select(kind, stored(kind));
    refresh_arrows(kind);
}

// Changes the shown index and lights the one label at that position: value 1 of three labels gives
// off, on, off. Arrows and store are left to the caller.
void My_Game_Settings::select(Kind kind, int value) {
    const Row r = row(kind);
    if (value < 0 || value > r.top) {
        engine::log_warning(where() + ": " + r.labels_name + " has no value " +
                            std::to_string(value) + "; keeping it within 0.." +
                            std::to_string(r.top));
        value = std::clamp(value, 0, r.top);
    }
    *r.shown = value;
    for (std::size_t i = 0; i < r.labels->size(); ++i) {
        engine::ObjectRef& label = (*r.labels)[i];
        // Empty label entries are skipped but still count, so the others keep their values.
        if (label) label->set_active(static_cast<int>(i) == value);
    }
}

void My_Game_Settings::refresh_arrows(Kind kind) {
    const Row r = row(kind);
    // activate can only switch an arrow's object on; passing false leaves its visibility as it is.
    // An arrow without a Button is logged and the other one is still handled.
    auto set = [&](engine::ObjectRef& arrow, bool interactable, bool activate) {
        engine::Button* button = arrow ? arrow->get_component<engine::Button>() : nullptr;
        if (!button) {
            engine::log_error(where() + ": an arrow of " + r.labels_name + " has no Button");
            return;
        }
        button->interactable = interactable;
        if (activate) arrow->set_active(true);
    };
    // With a top of 2, value 0 leaves only the right arrow live, 1 leaves both, and 2 only the
    // left. With a top of 1 both values are bounds and the last branch is not reached.
    const int value = *r.shown;
    if (value == r.top) {
        set(*r.right, false, false);
        set(*r.left, true, true);
    } else if (value == 0) {
        set(*r.left, false, false);
        set(*r.right, true, true);
    } else {
        set(*r.left, true, false);
        set(*r.right, true, false);
    }
}

void My_Game_Settings::step(const std::string& name, int delta) {
    Kind kind;
    // An unknown name ends the press silently, before kind, still unset, could be read.
    if (!row_named(name, kind)) return;
    const Row r = row(kind);
    // The arrow at a bound is not interactable, so only a direct call could step past it.
    select(kind, std::clamp(*r.shown + delta, 0, r.top));
    // Saves the index select has just set. From 1 with a top of 2, Right shows and stores 2; one
    // more call clamps 3 back to 2 and stores the same value again.
    store_and_apply(kind);
    // Both arrows go dead first; the refresh wakes the ones the bounds allow.
    for (engine::ObjectRef* arrow : {r.left, r.right}) {
        if (*arrow) {
            if (auto* button = (*arrow)->get_component<engine::Button>())
                button->interactable = false;
        }
    }
    refresh_arrows(kind);
}

void My_Game_Settings::store_and_apply(Kind kind) {
    const Row r = row(kind);
    // The write must come first, since apply fetches the value back from the store.
    engine::store().set_int(r.key, *r.shown);
    apply(kind);
}

void My_Game_Settings::apply(Kind kind) {
    const int value = engine::store().get_int(row(kind).key);
    switch (kind) {
        case Kind::graphics:
            // The row's index is itself the quality level, so the label order has to follow the
            // engine's levels. This applies in whichever scene the panel is.
            engine::set_quality_level(value);
            return;
        case Kind::accel:
        case Kind::controls:
            // In the menu they are only stored: the director reads them when the level starts.
            if (!in_scene(kGamePlay)) return;
            // Without a director the choice is still in the store; only the immediate change is
            // lost.
            if (GameManager* gm = director(row(kind).labels_name)) {
                if (kind == Kind::accel)
                    gm->Set_Acceleration(value);
                else
                    gm->Set_Controls(value);
            }
            return;
        case Kind::sounds:
            // In a scene that is neither of the two, the choice is stored and nothing is heard to
            // change.
            if (in_scene(kGamePlay)) {
                gamePlayStartSoundCheck();
            } else if (in_scene(kMainMenu)) {
                set_background_sound();
                // The live background comes with the menu; reached by name.
                game::late_bound::call("Live_Env", "vehicles_sound_check");
            }
            return;
    }
}

// Prefers the published director and searches the scene only when there is none. It can return
// null after logging, so callers test the result; what only names the purpose in that message.
GameManager* My_Game_Settings::director(std::string_view what) const {
    if (GameManager* published = GameManager::instance.get()) return published;
    // The director publishes itself on creation; a panel ahead of it in scene order is
    // created first, and still applies its choices to the scene's director.
    const engine::Engine* running = engine::Engine::current();
    if (GameManager* in_scene_director = running ? running->find_component<GameManager>() : nullptr)
        return in_scene_director;
    engine::log_error(where() + ": no GameManager in \"Game Play\" for " + std::string(what));
    return nullptr;
}

void My_Game_Settings::set_background_sound() {
    auto* source = sound ? sound->get_component<engine::AudioSource>() : nullptr;
    if (!source) {
        engine::log_error(where() + ": `sound` carries no AudioSource");
        return;
    }
    // Only 2 mutes. Other values, including the default 0, leave the background audible.
    source->mute = engine::store().get_int(game::keys::Sounds) == 2;
}

void My_Game_Settings::restore_slider() {
    if (!Volume) {
        engine::log_error(where() + ": no volume slider");
        return;
    }
    // Moves the slider to the saved volume. save_volume is the other direction, and a move not
    // saved through it is undone the next time this runs.
    Volume->set_value(engine::store().get_float(game::keys::volume));
}

// ---- operations --------------------------------------------------------------------------------

void My_Game_Settings::Left(const std::string& Settings_Of) {
    step(Settings_Of, -1);
}
void My_Game_Settings::Right(const std::string& Settings_Of) {
    step(Settings_Of, +1);
}

// The Select_ operations preview a value: label and index change, but the arrows wait for the
// matching Left_Right_Check and the store for Selected_.
void My_Game_Settings::Select_Graphics(int Graphic) {
    select(Kind::graphics, Graphic);
}
void My_Game_Settings::Select_Acceleration(int Accel) {
    select(Kind::accel, Accel);
}
void My_Game_Settings::Select_Controls(int Control) {
    select(Kind::controls, Control);
}
void My_Game_Settings::Select_Sounds(int Sound) {
    select(Kind::sounds, Sound);
}

// These set the arrows again from the shown index, whether or not it has been saved.
void My_Game_Settings::Graphics_Left_Right_Check() {
    refresh_arrows(Kind::graphics);
}
void My_Game_Settings::Acceleration_Left_Right_Check() {
    refresh_arrows(Kind::accel);
}
void My_Game_Settings::Controls_Left_Right_Check() {
    refresh_arrows(Kind::controls);
}
void My_Game_Settings::Sounds_Left_Right_Check() {
    refresh_arrows(Kind::sounds);
}

// The Selected_ operations commit what is shown: it is written to the store, then applied.
void My_Game_Settings::Selected_Graphics() {
    store_and_apply(Kind::graphics);
}
void My_Game_Settings::Selected_Acceleration() {
    store_and_apply(Kind::accel);
}
void My_Game_Settings::Selected_Controls() {
    store_and_apply(Kind::controls);
}
void My_Game_Settings::Selected_Sounds() {
    store_and_apply(Kind::sounds);
}

// The _Check operations apply the saved value and ignore an uncommitted preview. With 2 shown and
// 0 stored, 0 is applied.
void My_Game_Settings::Graphics_Check() {
    apply(Kind::graphics);
}
void My_Game_Settings::Acceleration_Check() {
    apply(Kind::accel);
}
void My_Game_Settings::Controls_Check() {
    apply(Kind::controls);
}
void My_Game_Settings::Sounds_Check() {
    apply(Kind::sounds);
}

void My_Game_Settings::save_volume() {
    if (!Volume) {
        engine::log_error(where() + ": no volume slider to save");
        return;
    }
    engine::store().set_float(game::keys::volume, Volume->value);
}

void My_Game_Settings::Default_Settings() {
    engine::ProgressStore& store = engine::store();
    // All keys are written before the loop, because show_stored and apply both read them back.
    // volumeFIRST is left alone, so the next creation does not treat the panel as new.
    store.set_float(game::keys::volume, 1.0f);
    store.set_int(game::keys::SelectedGraphics, 0);
    store.set_int(game::keys::auto_, 0);
    store.set_int(game::keys::controls, 0);
    store.set_int(game::keys::Sounds, 0);
    // Sounds is applied here, unlike in on_create, because the scene's start-up check has normally
    // run already and would not pick up the change.
    for (Kind kind : {Kind::graphics, Kind::accel, Kind::controls, Kind::sounds}) {
        show_stored(kind);
        apply(kind);
    }
    restore_slider();
}

// Discards any unsaved preview of the controls row, then applies the stored choice, which reaches
// the director only in "Game Play".
void My_Game_Settings::controls_Check_GP() {
    show_stored(Kind::controls);
    apply(Kind::controls);
}

// Shared by on_start and by apply for the sounds row. The background source is set first and needs
// no director, so it follows the choice even when none is found.
void My_Game_Settings::gamePlayStartSoundCheck() {
    if (!in_scene(kGamePlay)) return;
    set_background_sound();
    if (GameManager* gm = director("the vehicle sounds")) gm->vehicles_sound_check();
}

// ---- reflection --------------------------------------------------------------------------------

void My_Game_Settings::describe(engine::Describe<My_Game_Settings>& d) {
    using S = My_Game_Settings;
    // The strings are the names scene data and buttons use, separate from the row names passed to
    // Left and Right. The four Selected_..._Index fields are listed too, which is why on_frame
    // keeps them in range.
    d.field("Graphics_left", &S::Graphics_left)
        .field("Graphics_right", &S::Graphics_right)
        .field("Sound_left", &S::Sound_left)
        .field("Sound_Right", &S::Sound_Right)
        .field("sound", &S::sound)
        .field("Control_left", &S::Control_left)
        .field("Control_right", &S::Control_right)
        .field("Accel_left", &S::Accel_left)
        .field("Accel_right", &S::Accel_right)
        .field("Graphics", &S::Graphics)
        .field("Sounds", &S::Sounds)
        .field("Controls", &S::Controls)
        .field("Acceleration", &S::Acceleration)
        .field("Volume", &S::Volume)
        .field("Selected_Graphic_Index", &S::Selected_Graphic_Index)
        .field("Selected_Sound_Index", &S::Selected_Sound_Index)
        .field("Selected_Control_Index", &S::Selected_Control_Index)
        .field("Selected_Accel_Index", &S::Selected_Accel_Index)
        .static_field("instance", &S::instance)
        .operation("Left", &S::Left)
        .operation("Right", &S::Right)
        .operation("Select_Graphics", &S::Select_Graphics)
        .operation("Select_Acceleration", &S::Select_Acceleration)
        .operation("Select_Controls", &S::Select_Controls)
        .operation("Select_Sounds", &S::Select_Sounds)
        .operation("Graphics_Left_Right_Check", &S::Graphics_Left_Right_Check)
        .operation("Acceleration_Left_Right_Check", &S::Acceleration_Left_Right_Check)
        .operation("Controls_Left_Right_Check", &S::Controls_Left_Right_Check)
        .operation("Sounds_Left_Right_Check", &S::Sounds_Left_Right_Check)
        .operation("Selected_Graphics", &S::Selected_Graphics)
        .operation("Selected_Acceleration", &S::Selected_Acceleration)
        .operation("Selected_Controls", &S::Selected_Controls)
        .operation("Selected_Sounds", &S::Selected_Sounds)
        .operation("Graphics_Check", &S::Graphics_Check)
        .operation("Acceleration_Check", &S::Acceleration_Check)
        .operation("Controls_Check", &S::Controls_Check)
        .operation("Sounds_Check", &S::Sounds_Check)
        .operation("save_volume", &S::save_volume)
        .operation("Default_Settings", &S::Default_Settings)
        .operation("controls_Check_GP", &S::controls_Check_GP)
        .operation("gamePlayStartSoundCheck", &S::gamePlayStartSoundCheck)
        .reset(&S::reset_statics);
}
