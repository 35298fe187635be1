/*
 * Draws one of two hints at each opening, using the function shared with hintsMode.
 */
#include "game/frontend/hints_rendom.hpp"

#include "game/frontend/hintsMode.hpp"

void hints_rendom::on_enable() {
    game::menu::show_random_hint(*this, hints, 2, h);
}

void hints_rendom::describe(engine::Describe<hints_rendom>& d) {
    d.field("hints", &hints_rendom::hints).field("h", &hints_rendom::h);
}
