#pragma once

#include <cstddef>
#include <map>
#include <vector>

namespace ZorvikSDKSlim {

// A map that keeps its content in two parallel lists as well, so a scene can store it as plain
// lists and rebuild the map on load.
template <class TKey, class TValue>
class SerializedDictionary : public std::map<TKey, TValue> {
public:
    std::vector<TKey> keyData;
    std::vector<TValue> valueData;

    // Before storing: the lists become the map's keys and values in the map's order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    // After loading: the map becomes keyData[i] -> valueData[i]; a later duplicate key wins. A key
    // without a value beside it (the value list is shorter) is left out rather than read past the end.
    void OnAfterDeserialize() {
        this->clear();
        for (std::size_t i = 0; i < keyData.size() && i < valueData.size(); ++i) (*this)[keyData[i]] = valueData[i];
    }
};

} // namespace ZorvikSDKSlim
