#pragma once
// The interface's icons: the driving, gear, siren and scope controls, pause, the padlock,
// day and night, the arrows, close, the view, the garage, help, settings, share and the
// loading ring. Each is painted from shapes at its own size, so the pictures in
// content/pictures are made, not drawn by hand, and a change here shows in all of them.
#include <cstdint>
#include <string>
#include <vector>

namespace picturegen {

struct Picture {
    std::string name;  // content/pictures/NAME.png
    int width, height;
    std::vector<std::uint8_t> rgba;  // rows from the top
};

std::vector<Picture> icons();
// The mode screen's four tiles (chase and sniper, by day and by night), three frames each
// that the menu cycles through: simulationday_0 .. shootingnight_2.
std::vector<Picture> mode_tiles();
// Everything picturegen writes: the icons and the tiles.
std::vector<Picture> pictures();

}  // namespace picturegen
