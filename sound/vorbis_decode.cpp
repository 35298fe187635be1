// The Ogg Vorbis decoder, compiled here once with its own warnings off: it is a single-file
// library written in C and not held to our warning flags.
#include <stb/stb_vorbis.h>
