#pragma once
// The progress store of one run of either program: a file given on the command line, the
// player's own (the desktop game without options), or a fresh one in a temporary folder
// that goes at exit. The run's analytics events go beside it, so a fresh run's vanish with
// its folder. The store is flushed and closed when the session ends.
#include <filesystem>
#include <optional>
#include <string>

class StoreSession {
public:
    enum class Otherwise { fresh, players_own };  // without a file given

    // `program` names the temporary folder; false with `error` set when it cannot be made,
    // or when the file given is a folder, a device, a pipe or a socket (left as it is).
    bool open(const std::optional<std::filesystem::path>& file, Otherwise otherwise,
              const std::string& program, std::string& error);
    // Flushes and closes the store (once; later calls return ""). Returns, in one line, why
    // progress the run wrote did not reach the store file: "" when it did, when nothing was
    // lost, and always for a fresh store, which goes at exit anyway.
    std::string close();
    ~StoreSession();

private:
    std::filesystem::path temp_dir_;
    bool kept_ = false;  // the store outlives the run: a file given or the player's own
    bool closed_ = false;
};
