#pragma once
// The sound buffers of one OpenAL context, one a clip name: every source playing a clip
// shares its buffer, decoded once when first asked for. A clip that cannot be loaded is
// reported once (one line naming it) and remembered as missing, so its sources stay silent
// without asking again every frame. Needs its context current while used and destroyed.
#include <filesystem>
#include <map>
#include <string>

namespace sound {

class ClipBank {
public:
    explicit ClipBank(std::filesystem::path folder) : folder_(std::move(folder)) {}
    ~ClipBank();
    ClipBank(const ClipBank&) = delete;
    ClipBank& operator=(const ClipBank&) = delete;

    // The clip's buffer; 0 when it is missing or damaged.
    unsigned buffer(const std::string& clip);
    int loaded() const;  // buffers made so far

private:
    std::filesystem::path folder_;
    std::map<std::string, unsigned> buffers_;  // 0 marks a clip that failed
};

}  // namespace sound
