#pragma once

#include <string>

namespace ZorvikSDKSlim {

// Opening the game's page in the app store.
class Utils {
public:
    // The store's page of a package: the package id is the value of the query key "id".
    static constexpr const char* k_StorePageBase = "https://apps.revolverduel.example/details?id=";

    // Opens the store page of the package and logs "OpenStoreURL" with the id; nothing with an
    // empty id. The second id (the iPhone store's) is not used on this platform.
    static void OpenUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
    // The same for the cross-promotion window, logging "OpenCrossPromoUrlStore".
    static void OpenCrossPromoUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
    // The store page's address, the id URL-encoded; empty for an empty id.
    static std::string GetUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
};

} // namespace ZorvikSDKSlim
