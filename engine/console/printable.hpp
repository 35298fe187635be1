#pragma once
// Text echoed back from a script, made safe to print on a terminal line: a script line may
// hold escape sequences or binary bytes, and quoting them raw would let it paint the screen.
#include <string>
#include <string_view>

namespace engine {

// Valid UTF-8 that prints is kept as it is. Control characters (C0, DEL, C1) become JSON
// escapes (\u001b), and each byte that is not part of valid UTF-8 becomes \xNN.
std::string printable(std::string_view text);

}  // namespace engine
