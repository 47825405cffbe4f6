// Replaces the version placeholder in a caption.
#include "UPub_Version.h"

#include <string_view>

namespace {

constexpr std::size_t PlaceholderSize = 3;

bool IsPlaceholderAt(std::string_view Text, std::size_t At) {
    return Text.size() - At >= PlaceholderSize && Text[At] == '$' &&
           (Text[At + 1] == 'V' || Text[At + 1] == 'v') && Text[At + 2] == '$';
}

std::string Replaced(std::string_view Text, std::string_view Version) {
    std::string Result;
    Result.reserve(Text.size());
    std::size_t At = 0;
    while (At < Text.size()) {
        if (IsPlaceholderAt(Text, At)) {
            Result += Version;
            At += PlaceholderSize;
        } else {
            Result += Text[At++];
        }
    }
    return Result;
}

} // namespace

std::string ReplaceVersion(std::string Text, std::string Version) noexcept {
    try {
        return Replaced(Text, Version);
    } catch (...) {
        // A caption with its placeholder still in it beats no caption at all.
        return Text;
    }
}
