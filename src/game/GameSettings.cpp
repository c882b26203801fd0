#include "game/GameSettings.h"

#include "game/ConfigNode.h"

GameSettings GameSettings::LoadFromFile(const std::filesystem::path& i_File) {
    const nlohmann::json json = ConfigNode::ParseFile(i_File);
    GameSettings settings;
    ConfigNode(i_File, json).ReadObject([&](ConfigNode& i_Root) {
        i_Root.ReadWith("General", [&](const ConfigNode& i_General) {
            i_General.ReadObject([&](ConfigNode& i_Object) { i_Object.Read("IsDebugEnabled", settings.General.IsDebugEnabled); });
        });
    });
    return settings;
}
