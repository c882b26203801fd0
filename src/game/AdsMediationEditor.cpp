/*
 * Chooses between an Android and an iOS value by a constant fixed at compile time.
 */
#include "game/AdsMediationEditor.h"

namespace {

#if defined(__ANDROID__)
constexpr bool k_IsAndroid = true;
#else
constexpr bool k_IsAndroid = false;
#endif

} // namespace

const std::string& AdsMediationEditor::ForRunningPlatform(const std::string& i_Android, const std::string& i_IOS) {
    // The result refers to the argument itself, so it lives no longer than that string.
    return k_IsAndroid ? i_Android : i_IOS;
}
