#pragma once
// Pictures by name: content/pictures/NAME.png, loaded into a texture the first time it is
// asked for and kept. A source set from outside comes first: the 3D renderer answers with
// the texture a camera draws into for the names of its target pictures (0 for the rest).
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "render/gl.hpp"
#include "render/ui_painter.hpp"

namespace render {

class Pictures {
public:
    explicit Pictures(std::filesystem::path folder) : folder_(std::move(folder)) {}

    void set_picture_source(std::function<unsigned(const std::string&)> source) {
        source_ = std::move(source);
    }
    // The picture's texture, none when there is neither a source's nor a file.
    TextureView get(const std::string& name);
    // Its size in pixels; zero for a source's or a missing picture.
    glm::vec2 size(const std::string& name);

private:
    struct Loaded {
        gl::Texture texture;
        glm::vec2 size{0.0f};
    };
    const Loaded& load(const std::string& name);
    std::filesystem::path folder_;
    std::function<unsigned(const std::string&)> source_;
    std::map<std::string, Loaded> loaded_;
};

}  // namespace render
