/*
 * Turns a picture's name into a texture, asking the outside source first and then a cache of
 * decoded PNG files. get() and size() both go through load(), so whichever is called first does
 * the decoding.
 */
#include "render/ui_pictures.hpp"

#include <SDL_image.h>

namespace render {

const Pictures::Loaded& Pictures::load(const std::string& name) {
    if (auto it = loaded_.find(name); it != loaded_.end()) return it->second;
    // The entry is made before the file is tried, so a failed name stays empty and the disk is not
    // asked again.
    Loaded& l = loaded_[name];
    const std::filesystem::path file = folder_ / (name + ".png");
    std::error_code ec;
    if (name.empty() || !std::filesystem::is_regular_file(file, ec)) return l;
    SDL_Surface* read = IMG_Load(file.c_str());
    SDL_Surface* rgba = read ? SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (read) SDL_FreeSurface(read);
    if (!rgba) return l;
    if (rgba->pitch == rgba->w * 4) {
        l.texture = gl::make_rgba_texture(rgba->w, rgba->h, rgba->pixels);
        l.size = {static_cast<float>(rgba->w), static_cast<float>(rgba->h)};
    }
    SDL_FreeSurface(rgba);
    return l;
}

TextureView Pictures::get(const std::string& name) {
    if (name.empty()) return {};
    // A render target's first row is its bottom.
    if (source_)
        if (const unsigned id = source_(name)) return {id, true};
    return {load(name).texture.id(), false};
}

glm::vec2 Pictures::size(const std::string& name) {
    return name.empty() ? glm::vec2(0.0f) : load(name).size;
}

}  // namespace render
