#pragma once
// Build settings read from the content folder's settings.json: store-page links, share texts
// and other identifiers that are data of the build, not of the code.
//
//   { "links": { "jeepgame2": "https://...", ... },
//     "share": { "menu": { "subject": "...", "body": "..." } } }
//
// The file is read on every request (it is small and asked for rarely), so a content folder
// swapped by a test or the console is honoured at once. A missing file, bad JSON, a key
// written twice or a missing key writes a warning naming the file and the key, once for as
// long as the file stays as it is, and reads as empty.
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

// The content folder the apps run with (police-sim's --content); until set, the source
// tree's content folder.
void set_content_dir(std::filesystem::path dir);
const std::filesystem::path& content_dir();

// The address under "links"."name", or "" when it is not there.
std::string setting_link(std::string_view name);

// The text under "share"."entry"."field" (a share button's "subject" or "body"), or "" when
// it is not there.
std::string setting_share_text(std::string_view entry, std::string_view field);

// The ad networks', analytics' and push service's identifiers and the ad simulation live
// under "ads" and "push". Readers for a path of keys from the top of the file:
// setting_text({"ads", "primary", "appId"}). A missing key or a value of another kind warns
// with the file and the dotted key and reads as "" or the fallback.
std::string setting_text(std::initializer_list<std::string_view> path);
double setting_number(std::initializer_list<std::string_view> path, double fallback);
bool setting_flag(std::initializer_list<std::string_view> path, bool fallback);

}  // namespace game
