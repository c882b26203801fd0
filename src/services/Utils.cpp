/*
 * Forwards sound muting to FullScreenAdAudio, builds and opens store pages, requests the end of
 * the run and colours meshes.
 */
#include "services/Utils.h"

#include "ads/FullScreenAdAudio.h"
#include "analytics/AnalyticsManager.h"
#include "engine/core/UrlOpener.h"
#include "engine/core/World.h"

namespace ZorvikSDKSlim {

namespace {

void OpenStorePage(const std::string& i_GooglePlayId, const std::string& i_AppStoreId, const char* i_Event) {
    if (i_GooglePlayId.empty()) return;
    engine::UrlOpener::Open(Utils::GetUrlStore(i_GooglePlayId, i_AppStoreId));
    // Logging is optional: the page has already been opened when no analytics service exists.
    if (!::AnalyticsManager::IsInstanceNull())
        if (::AnalyticsManager* analytics = ::AnalyticsManager::Instance())
            analytics->LogEvent(i_Event, i_GooglePlayId, "None", 0);
}

} // namespace

void Utils::MuteAllAudioSources() { FullScreenAdAudio::MuteAllAudioSources(); }

void Utils::UnMuteAllAudioSources() { FullScreenAdAudio::UnMuteAllAudioSources(); }

std::string Utils::GetUrlStore(const std::string& i_GooglePlayId, const std::string&) {
    if (i_GooglePlayId.empty()) return "";
    // Encoding keeps the id a single query value: an "&" in it would otherwise begin another
    // parameter.
    return k_StorePageBase + engine::UrlOpener::EncodeQueryValue(i_GooglePlayId);
}

void Utils::OpenUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId) {
    OpenStorePage(i_GooglePlayId, i_AppStoreId, "OpenStoreURL");
}

void Utils::OpenCrossPromoUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId) {
    OpenStorePage(i_GooglePlayId, i_AppStoreId, "OpenCrossPromoUrlStore");
}

void Utils::QuitApplication() {
    // Does nothing when there is no current world.
    if (engine::World* world = engine::World::CurrentOrNull()) world->RequestQuit();
}

void Utils::SetVertexColor(engine::Color i_Color, engine::Mesh& io_Mesh) {
    // Replaces the old colours and matches their count to the vertices: 4 vertices get 4 equal
    // colours, an empty mesh none.
    io_Mesh.Colors.assign(io_Mesh.Vertices.size(), i_Color);
}

} // namespace ZorvikSDKSlim
