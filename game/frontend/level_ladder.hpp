#pragma once
// The main menu's four level ladders, as the menu uses them. For a mode code (1..4) a ladder
// is the mode's level panel, its lock overlays (one per level button, each a child of its
// button) and its two keys in the progress store: the unlock count and the chosen level.
// It reads and writes only the store and those objects, and never calls back into the menu.
#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/handle.hpp"

namespace game::menu {

// The level lock rule both menus share: lock j is shown, and its parent level button made
// not interactable, exactly when the unlock count is below j; so levels 0..unlock are open.
// A lock whose parent has no Button is warned about once, through `warned`.
void apply_level_locks(const std::vector<engine::ObjectRef>& locks, int unlock, bool& warned);

struct Ladder {
    int code;
    engine::ObjectRef* panel;
    std::vector<engine::ObjectRef>* locks;
    std::string_view unlock_key;
    std::string_view level_key;
};

// The menu's panels and locks, by mode code; the menu hands in its own fields.
class LevelLadders {
public:
    LevelLadders(std::array<Ladder, 4> ladders) : ladders_(ladders) {}

    // Codes outside 1..4 are the sniper-at-night ladder, as the stored mode has always read.
    const Ladder& of(int code) const;

    // The locks of the panel on show for the stored mode; another panel keeps its overlays.
    void refresh_locks(int code, bool& warned) const;
    // A level button of the ladder: the level is kept for "Game Play" and the panel closes.
    void choose_level(int code, int level) const;
    // The panel of the stored mode, shown or hidden; nothing for a stored mode outside 1..4
    // or not one of `codes`.
    void show_stored_panel(bool on, std::initializer_list<int> codes = {1, 2, 3, 4}) const;

private:
    std::array<Ladder, 4> ladders_;
};

}  // namespace game::menu
