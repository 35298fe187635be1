#pragma once
// Small owners of GL objects, so that nothing leaks when set-up fails half way, and the
// compiling and linking of a program with its log in the error. Every owner needs the
// context it was made in to be current when it goes.
#include <GLES3/gl3.h>

#include <string>
#include <utility>

namespace render::gl {

// One GL name and the call that deletes it.
template <void (*Delete)(GLuint)>
class Owner {
public:
    Owner() = default;
    explicit Owner(GLuint id) : id_(id) {}
    ~Owner() { reset(); }
    Owner(Owner&& o) noexcept : id_(std::exchange(o.id_, 0)) {}
    Owner& operator=(Owner&& o) noexcept {
        if (this != &o) {
            reset();
            id_ = std::exchange(o.id_, 0);
        }
        return *this;
    }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_) Delete(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

void delete_buffer(GLuint id);
void delete_texture(GLuint id);
void delete_vertex_array(GLuint id);
void delete_program(GLuint id);

using Buffer = Owner<delete_buffer>;
using Texture = Owner<delete_texture>;
using VertexArray = Owner<delete_vertex_array>;
using Program = Owner<delete_program>;

Buffer make_buffer();
VertexArray make_vertex_array();
// An RGBA texture of 8 bits a channel, linear filtered and clamped; pixels may be null.
Texture make_texture(int width, int height, const void* rgba);
// A program from GLSL ES 3.00 sources; an empty one, with the compiler's or linker's words
// in `error`, when they fail.
Program make_program(const char* vertex, const char* fragment, std::string& error);

}  // namespace render::gl
