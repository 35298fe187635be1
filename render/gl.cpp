// The GL owners' free calls and the shader compiler: compile both stages, link, and report the
// driver's log once on failure.
#include "render/gl.hpp"

#include <algorithm>

#include <vector>

#include "engine/core/log.hpp"

namespace render::gl {

// glDeleteBuffers takes a count and an array, so the address of the by-value parameter serves as a
// list of one. The plain void(GLuint) shape is what Name needs for its template argument.
void free_buffer(GLuint id) {
    glDeleteBuffers(1, &id);
}
void free_vertex_array(GLuint id) {
    glDeleteVertexArrays(1, &id);
}
void free_texture(GLuint id) {
    glDeleteTextures(1, &id);
}
void free_framebuffer(GLuint id) {
    glDeleteFramebuffers(1, &id);
}
void free_renderbuffer(GLuint id) {
    glDeleteRenderbuffers(1, &id);
}
// Programs are deleted by name, one at a time, so no address is taken here.
void free_program(GLuint id) {
    glDeleteProgram(id);
}

// If GL hands out no name, id stays 0 and the owner is empty, which its bool test shows.
Buffer make_buffer() {
    GLuint id = 0;
    glGenBuffers(1, &id);
    return Buffer(id);
}
VertexArray make_vertex_array() {
    GLuint id = 0;
    glGenVertexArrays(1, &id);
    return VertexArray(id);
}
Texture make_texture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    return Texture(id);
}
Framebuffer make_framebuffer() {
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return Framebuffer(id);
}
Renderbuffer make_renderbuffer() {
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return Renderbuffer(id);
}

namespace {

// GL reports shader and program logs through separate calls, hence the flag. The reported length
// includes the closing zero and is 0 when there is no log; the buffer then still holds one zero
// byte, so the result is an empty string.
std::string info_log(GLuint id, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(id, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(id, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(id, length, nullptr, text.data());
    else
        glGetShaderInfoLog(id, length, nullptr, text.data());
    return std::string(text.data());
}

// One stage compiled; 0 with `error` set to the driver's words when it does not compile.
GLuint compile(GLenum stage, const char* source, std::string& error) {
    const GLuint id = glCreateShader(stage);
    // The null length array tells GL that the source ends at its zero byte.
    glShaderSource(id, 1, &source, nullptr);
    glCompileShader(id);
    GLint ok = GL_FALSE;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                " shader does not compile: " + info_log(id, false);
        // The log has to be read before this, as it goes with the shader.
        glDeleteShader(id);
        return 0;
    }
    return id;
}

}  // namespace

Program build_program(const char* vertex, const char* fragment, std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    // The fragment stage is not tried once the vertex stage has failed, so `error` keeps the
    // vertex stage's message.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragment, error) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return Program();
    }
    const GLuint id = glCreateProgram();
    glAttachShader(id, vs);
    glAttachShader(id, fs);
    glLinkProgram(id);
    // An attached shader is only marked for deletion; GL frees it when the program goes, so both
    // outcomes of the link are covered here.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(id, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "shaders do not link: " + info_log(id, true);
        // No owner holds the id yet, so the failing path deletes it by hand.
        glDeleteProgram(id);
        return Program();
    }
    return Program(id);
}

Program make_program(const char* vertex_source, const char* fragment_source,
                     const std::string& what) {
    std::string error;
    Program p = build_program(vertex_source, fragment_source, error);
    if (!p) engine::log_error("render: the " + what + " " + error);
    return p;
}

Texture make_rgba_texture(int width, int height, const void* rgba) {
    GLuint id = 0;
    glGenTextures(1, &id);
    // Owned before the upload, so each way out of the function frees it. The texture stays bound
    // to the active unit afterwards.
    Texture t(id);
    glBindTexture(GL_TEXTURE_2D, id);
    // RGBA rows are multiples of four bytes (3 pixels make 12), so alignment 4 fits tightly packed
    // pixels and overrides a value left by another upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // GL's default minifying filter needs mipmaps; with just level 0 uploaded the texture would be
    // incomplete without this line.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

}  // namespace render::gl
