#pragma once
// The interface's icons: the driving, gear, siren and scope controls, pause, the padlock,
// day and night, the arrows, close, the view, the garage and help. Each is painted from shapes at
// its own size, so the pictures in content/pictures are made, not drawn by hand, and a change here
// shows in all of them.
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

}  // namespace picturegen
