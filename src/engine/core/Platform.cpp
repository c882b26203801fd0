/*
 * Keeps process-wide settings in file-level variables and handles the two dealings with the
 * system, reading the machine id and starting the desktop's opener. Setters take effect for later
 * calls, so they belong at start-up, before the values are used. Nothing is locked, so a setter
 * must not run while another thread reads.
 */
#include "engine/core/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "engine/log/Log.h"

extern char** environ;

namespace engine {

namespace {
// The folder is the working directory at start-up; changing directory later does not move it.
std::filesystem::path g_DataPath = std::filesystem::current_path();
bool g_Headless = false;
std::optional<std::string> g_DeviceId;
} // namespace

// The caller gets a reference to the variable itself, so a later SetPersistentDataPath changes
// what it sees.
const std::filesystem::path& Platform::PersistentDataPath() { return g_DataPath; }
void Platform::SetPersistentDataPath(std::filesystem::path i_Path) { g_DataPath = std::move(i_Path); }
void Platform::SetHeadless(bool i_Headless) { g_Headless = i_Headless; }
bool Platform::IsHeadless() { return g_Headless; }

std::string Platform::ProductName() { return "Revolver Duel"; }

void Platform::SetDeviceUniqueIdentifier(std::string i_Id) { g_DeviceId = std::move(i_Id); }

std::string Platform::DeviceUniqueIdentifier() {
    // An identifier that was set wins; otherwise the first computed one is remembered, and the
    // file is read just once.
    if (g_DeviceId) return *g_DeviceId;
    std::string machine;
    if (std::ifstream in("/etc/machine-id"); in) machine.assign(std::istreambuf_iterator<char>(in), {});
    // FNV-1a over the app's name and the machine id: the id is tied to this app, and the machine
    // id cannot be read back from it.
    uint64_t hash = 14695981039346656037ull;
    for (const char c : "revolver-duel:" + machine) {
        // Without the cast a signed char above 127 would sign-extend and flip the upper bits of
        // the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    // Room for sixteen hex digits and the terminator; leading zeros are kept, so the length is
    // fixed.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    g_DeviceId = text;
    return *g_DeviceId;
}

bool Platform::OpenAddress(std::string_view i_Address) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // Either display variable is enough, and one that is set but empty counts as absent.
    if (g_Headless || ((!display || !*display) && (!wayland || !*wayland))) {
        Log::Info("open address (no display): " + std::string(i_Address));
        return false;
    }
    std::string address(i_Address);
    std::string program = "xdg-open";
    // The argument list must end in null and points into the two strings, which therefore have to
    // outlive the spawn call.
    std::vector<char*> argv{program.data(), address.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Warning("could not start xdg-open to open an address");
        return false;
    }
    // The opener detaches quickly; reap it so no zombie is left behind.
    int status = 0;
    waitpid(pid, &status, 0);
    // A non-zero exit code or an end by signal also reads as failure, even though the program did
    // start.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace engine
