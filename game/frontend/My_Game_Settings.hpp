#pragma once
// The settings panel, the same component in "Main Menu" and in "Game Play". Four stepped
// choices (graphics, acceleration, controls, sounds), each one label shown out of a short
// list and changed with a left and a right arrow, plus a volume slider and a reset.
//
// The progress store is the state: the shown values follow it on creation, on reset and
// after the director's in-game control switch. Every step writes its key and applies it at
// once. Graphics is applied in every scene; acceleration and controls only in "Game Play",
// through the director; sounds switch this panel's background source and the vehicle sounds
// of whoever owns them in the scene (the director, or the menu's live background).
//
// Every name below is bound by scene buttons, the slider or the director, so they keep the
// spelling the game has always used.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/slider.hpp"

class GameManager;

class My_Game_Settings : public engine::Component {
public:
    // Tops of the four ranges; every choice starts at 0.
    static constexpr int kGraphicsTop = 2;
    static constexpr int kAccelTop = 1;
    static constexpr int kControlsTop = 2;
    static constexpr int kSoundsTop = 2;

    static engine::ComponentRef<My_Game_Settings> instance;

    // ---- set with the scene ---------------------------------------------------------------------
    engine::ObjectRef Graphics_left, Graphics_right;  // each carries a Button
    engine::ObjectRef Sound_left, Sound_Right;
    engine::ObjectRef sound;  // carries the panel's background AudioSource
    engine::ObjectRef Control_left, Control_right;
    engine::ObjectRef Accel_left, Accel_right;
    // Option labels, one per value in value order (3, 3, 3 and 2 entries).
    std::vector<engine::ObjectRef> Graphics, Sounds, Controls, Acceleration;
    engine::ComponentRef<engine::Slider> Volume;  // range 0..1

    // ---- the values shown -----------------------------------------------------------------------
    int Selected_Graphic_Index = 0;
    int Selected_Sound_Index = 0;
    int Selected_Control_Index = 0;
    int Selected_Accel_Index = 0;

    void on_create() override;  // publish, first run, show and apply the stored choices
    void on_start() override;   // the "Game Play" half of the sound choice
    void on_frame() override;   // keeps the shown values in range

    // The arrows: "Graphics", "Accel", "Controls" or "Sounds"; anything else is ignored.
    void Left(const std::string& Settings_Of);
    void Right(const std::string& Settings_Of);

    // Show a value: only its label is active.
    void Select_Graphics(int Graphic);
    void Select_Acceleration(int Accel);
    void Select_Controls(int Control);
    void Select_Sounds(int Sound);

    // Arrow states from the shown value.
    void Graphics_Left_Right_Check();
    void Acceleration_Left_Right_Check();
    void Controls_Left_Right_Check();
    void Sounds_Left_Right_Check();

    // Store the shown value, then apply it.
    void Selected_Graphics();
    void Selected_Acceleration();
    void Selected_Controls();
    void Selected_Sounds();

    // Apply the stored value.
    void Graphics_Check();
    void Acceleration_Check();
    void Controls_Check();
    void Sounds_Check();

    void save_volume();  // the slider's value change
    void Default_Settings();
    void controls_Check_GP();  // after the director's in-game control switch
    void gamePlayStartSoundCheck();

    static void reset_statics() { instance = nullptr; }

    static void describe(engine::Describe<My_Game_Settings>& d);

private:
    enum class Kind { graphics, accel, controls, sounds };
    // Everything one choice is made of, so the four rows share one stepping and one arrow rule.
    struct Row {
        std::string_view key;
        int top;
        int* shown;
        std::vector<engine::ObjectRef>* labels;
        engine::ObjectRef* left;
        engine::ObjectRef* right;
        const char* labels_name;
    };
    Row row(Kind kind);
    bool row_named(std::string_view name, Kind& kind) const;

    void step(const std::string& name, int delta);
    void select(Kind kind, int value);
    void refresh_arrows(Kind kind);
    void store_and_apply(Kind kind);
    void apply(Kind kind);
    void show_stored(Kind kind);  // show the stored value, refresh its arrows
    int stored(Kind kind);        // the stored value, brought into range with a warning

    // The scene's director, or nullptr after an error line naming `what` was not applied.
    GameManager* director(std::string_view what) const;
    void set_background_sound();  // plays for 0 and 1, silent for 2
    void restore_slider();
    std::string where() const;
};
