/*
 * Builds a key with one typed value: the constructors hand over to the setters, and each setter
 * clears all three slots before it fills its own, leaving exactly one type flag set.
 */
#include "analytics/kv.h"

kv::kv(std::string i_Key, int i_Value) : key(std::move(i_Key)) { SetValueLong(i_Value); }
kv::kv(std::string i_Key, int64_t i_Value) : key(std::move(i_Key)) { SetValueLong(i_Value); }
kv::kv(std::string i_Key, std::string i_Value) : key(std::move(i_Key)) { SetValueString(std::move(i_Value)); }
// i_Value must not be null, because a std::string is built from it.
kv::kv(std::string i_Key, const char* i_Value) : key(std::move(i_Key)) { SetValueString(i_Value); }
kv::kv(std::string i_Key, float i_Value) : key(std::move(i_Key)) { SetValueDouble(i_Value); }
// Kept as text, so readers find IsString set.
kv::kv(std::string i_Key, bool i_Value) : key(std::move(i_Key)) { SetValueString(i_Value ? "True" : "False"); }

// Leaves the key alone; until a setter runs, no type flag is set.
void kv::ClearValues() {
    IsString = IsLong = IsDouble = false;
    valueString.clear();
    valueLong = 0;
    valueDouble = 0;
}

void kv::SetValueString(std::string i_Value) {
    ClearValues();
    IsString = true;
    valueString = std::move(i_Value);
}

void kv::SetValueLong(int64_t i_Value) {
    ClearValues();
    IsLong = true;
    valueLong = i_Value;
}

void kv::SetValueDouble(double i_Value) {
    ClearValues();
    IsDouble = true;
    valueDouble = i_Value;
}
