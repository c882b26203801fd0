#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// What the game asks of the device: its persistent data folder and opening an address.
class Platform {
public:
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path i_Path);

    // Opens an address with the desktop's handler (no shell is involved, so the address cannot
    // run commands). Without a display it is only logged. Returns false when nothing was started.
    static bool OpenAddress(std::string_view i_Address);
    // Headless runs never start outside programs.
    static void SetHeadless(bool i_Headless);
    static bool IsHeadless();

    // The app's name as the device shows it.
    static std::string ProductName();
    // A stable identifier of this device for this app: derived from the machine's id, so it is the
    // same on every run and says nothing about the machine beyond itself. Tests may replace it.
    static std::string DeviceUniqueIdentifier();
    static void SetDeviceUniqueIdentifier(std::string i_Id);
};

} // namespace engine
