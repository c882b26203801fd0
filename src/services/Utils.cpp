#include "services/Utils.h"

#include "analytics/AnalyticsManager.h"
#include "engine/core/UrlOpener.h"

namespace ZorvikSDKSlim {

std::string Utils::GetUrlStore(const std::string& i_GooglePlayId, const std::string&) {
    if (i_GooglePlayId.empty()) return "";
    return k_StorePageBase + engine::UrlOpener::EncodeQueryValue(i_GooglePlayId);
}

void Utils::OpenUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId) {
    if (i_GooglePlayId.empty()) return;
    engine::UrlOpener::Open(GetUrlStore(i_GooglePlayId, i_AppStoreId));
    if (!::AnalyticsManager::IsInstanceNull())
        if (::AnalyticsManager* analytics = ::AnalyticsManager::Instance())
            analytics->LogEvent("OpenStoreURL", i_GooglePlayId, "None", 0);
}

void Utils::OpenCrossPromoUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId) {
    if (i_GooglePlayId.empty()) return;
    engine::UrlOpener::Open(GetUrlStore(i_GooglePlayId, i_AppStoreId));
    if (!::AnalyticsManager::IsInstanceNull())
        if (::AnalyticsManager* analytics = ::AnalyticsManager::Instance())
            analytics->LogEvent("OpenCrossPromoUrlStore", i_GooglePlayId, "None", 0);
}

} // namespace ZorvikSDKSlim
