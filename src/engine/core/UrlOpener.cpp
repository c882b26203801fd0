/*
 * Routes an address to the platform's opener or, when headless, to a single process-wide listener
 * guarded by a mutex. Percent-encoding a query value is a separate helper that shares no state
 * with opening.
 */
#include "engine/core/UrlOpener.h"

#include <mutex>

#include "engine/core/Platform.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
std::mutex g_Mutex;
UrlOpener::HeadlessListener g_Listener;
} // namespace

void UrlOpener::SetHeadlessListener(HeadlessListener i_Listener) {
    std::lock_guard lock(g_Mutex);
    g_Listener = std::move(i_Listener);
}

bool UrlOpener::Open(std::string_view i_Address) {
    if (Platform::IsHeadless()) {
        HeadlessListener listener;
        {
            // The listener is copied under the lock and called after its release, so a listener
            // that itself calls SetHeadlessListener does not block on the non-recursive mutex.
            std::lock_guard lock(g_Mutex);
            listener = g_Listener;
        }
        Log::Info("open address (headless): " + std::string(i_Address));
        if (!listener) return false;
        listener(std::string(i_Address));
        return true;
    }
    return Platform::OpenAddress(i_Address);
}

std::string UrlOpener::EncodeQueryValue(std::string_view i_Value) {
    static constexpr char k_Hex[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : i_Value) {
        // Unsigned, so that the shift below gives a table index from 0 to 15 for bytes above 0x7F
        // too: 0xE9 becomes %E9.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                           byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += k_Hex[byte >> 4];
            encoded += k_Hex[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace engine
