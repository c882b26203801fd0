#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Opens an address for the player: in a window through the desktop's opener; headless it starts
// nothing and tells the headless listener instead (a scripted run writes it in its transcript).
class UrlOpener {
public:
    using HeadlessListener = std::function<void(const std::string& i_Address)>;

    // True when the address was handed on (to the opener, or headless to the listener).
    static bool Open(std::string_view i_Address);
    // The listener of headless opens; an empty one removes it.
    static void SetHeadlessListener(HeadlessListener i_Listener);
    // Percent-encodes a query value: everything but letters, digits and "-._~".
    static std::string EncodeQueryValue(std::string_view i_Value);
};

} // namespace engine
