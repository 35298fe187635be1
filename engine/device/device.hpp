#pragma once
// The device services the game asks for: vibration, keeping the screen awake, opening an
// address in the browser, and quitting. The host acts on them; the console reads them.
#include <string>

namespace engine::device {

void vibrate();
int vibration_count();
void set_sleep_never(bool on);  // the screen stays awake while on
bool sleep_never();
// Opens http, https and market addresses only (the scheme in any case). Any other address
// writes an error line naming its scheme, opens nothing and leaves last_url as it was.
// Returns whether it opened.
bool open_url(const std::string& url);
const std::string& last_url();
void request_quit();
bool quit_requested();

}  // namespace engine::device
