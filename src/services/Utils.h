#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/mesh/Mesh.h"

namespace ZorvikSDKSlim {

// How many names an enumeration declares, given beside each enumeration that is asked about.
template <class E>
struct EnumLength;

// The framework's run-time helpers: sounds around full-screen adverts, the store page of a
// package, quitting, and small list, mesh and enumeration functions. Main thread only.
class Utils {
public:
    // The store's page of a package: the package id is the value of the query key "id".
    static constexpr const char* k_StorePageBase = "https://apps.revolverduel.example/details?id=";

    // Mutes every playing, unmuted sound source of the loaded scenes and remembers them; unmuting
    // gives their sound back to those that still exist. Sources muted before stay muted.
    static void MuteAllAudioSources();
    static void UnMuteAllAudioSources();

    // Opens the store page of the package and logs "OpenStoreURL" with the id; nothing with an
    // empty id. The second id (the iPhone store's) is not used on this platform.
    static void OpenUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
    // The same for the cross-promotion window, logging "OpenCrossPromoUrlStore".
    static void OpenCrossPromoUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
    // The store page's address, the id URL-encoded; empty for an empty id.
    static std::string GetUrlStore(const std::string& i_GooglePlayId, const std::string& i_AppStoreId);
    static std::string GetFuncName(const std::string& i_FuncName) { return i_FuncName; }

    // Asks the front-end to end the run after this frame.
    static void QuitApplication();

    static void SetVertexColor(engine::Color i_Color, engine::Mesh& io_Mesh);
    static void ToggleBool(bool& io_Value) { io_Value = !io_Value; }

    // Removes the empty entries (pointers or weak references), scanning from the end.
    template <class T>
    static void ClearNullInList(std::vector<T>& io_List) {
        for (std::size_t i = io_List.size(); i-- > 0;)
            if (!io_List[i]) io_List.erase(io_List.begin() + static_cast<std::ptrdiff_t>(i));
    }

    // Removes the keys whose value is empty; an absent or empty map is left alone.
    template <class K, class V, class C>
    static void ClearNullInDic(std::map<K, V, C>* io_Map) {
        if (!io_Map || io_Map->empty()) return;
        std::vector<K> empty;
        for (const auto& [key, value] : *io_Map)
            if (!value) empty.push_back(key);
        for (const K& key : empty) io_Map->erase(key);
    }

    // Creates the sorted map when absent, then empties it.
    template <class K, class V, class C>
    static void InitAndClearDic(std::unique_ptr<std::map<K, V, C>>& io_Map) {
        if (!io_Map) io_Map = std::make_unique<std::map<K, V, C>>();
        io_Map->clear();
    }

    template <class E>
    static constexpr int GetEnumLength() {
        return EnumLength<E>::Value;
    }
};

} // namespace ZorvikSDKSlim
