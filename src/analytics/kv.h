#pragma once

#include <cstdint>
#include <string>

// One analytics parameter: a key with exactly one value, text, a 64-bit number or a double.
class kv {
public:
    kv() = default;
    kv(std::string i_Key, int i_Value);
    kv(std::string i_Key, int64_t i_Value);
    kv(std::string i_Key, std::string i_Value);
    kv(std::string i_Key, const char* i_Value);
    kv(std::string i_Key, float i_Value);
    // "True" or "False".
    kv(std::string i_Key, bool i_Value);

    void ClearValues();
    void SetValueString(std::string i_Value);
    void SetValueLong(int64_t i_Value);
    void SetValueDouble(double i_Value);

    std::string key;
    bool IsString = false;
    std::string valueString;
    bool IsLong = false;
    int64_t valueLong = 0;
    bool IsDouble = false;
    double valueDouble = 0;
};
