#pragma once
// Small owners for GL objects, so a failed set-up or an early return never leaks one, and the
// shader compiling the passes share. Everything here is OpenGL ES 3.0 (WebGL 2) and needs the
// caller's context current.
#include <GLES3/gl3.h>

#include <string>
#include <utility>

namespace render::gl {

// One GL name and the call that frees it; movable, not copyable.
template <void (*Free)(GLuint)>
class Name {
public:
    Name() = default;
    explicit Name(GLuint id) : id_(id) {}
    ~Name() { reset(); }
    Name(Name&& other) noexcept : id_(std::exchange(other.id_, 0)) {}
    Name& operator=(Name&& other) noexcept {
        if (this != &other) {
            reset();
            id_ = std::exchange(other.id_, 0);
        }
        return *this;
    }
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;

    GLuint id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }
    void reset() {
        if (id_) Free(id_);
        id_ = 0;
    }

private:
    GLuint id_ = 0;
};

void free_buffer(GLuint id);
void free_vertex_array(GLuint id);
void free_texture(GLuint id);
void free_framebuffer(GLuint id);
void free_renderbuffer(GLuint id);
void free_program(GLuint id);

using Buffer = Name<free_buffer>;
using VertexArray = Name<free_vertex_array>;
using Texture = Name<free_texture>;
using Framebuffer = Name<free_framebuffer>;
using Renderbuffer = Name<free_renderbuffer>;
using Program = Name<free_program>;

Buffer make_buffer();
VertexArray make_vertex_array();
Texture make_texture();
Framebuffer make_framebuffer();
Renderbuffer make_renderbuffer();

// Compiles and links; on a failure writes one error line with the driver's message, naming
// `what`, and gives an empty program (the pass using it then draws nothing).
Program make_program(const char* vertex_source, const char* fragment_source,
                     const std::string& what);
// The same without the log line: an empty program and the compiler's or linker's words in
// `error` when they fail.
Program build_program(const char* vertex, const char* fragment, std::string& error);
// An RGBA texture of 8 bits a channel, linear filtered and clamped; pixels may be null.
Texture make_rgba_texture(int width, int height, const void* rgba);

}  // namespace render::gl
