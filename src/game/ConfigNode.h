#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

// One value of a parsed data file, with the file's name and the value's JSON pointer, for strict
// reading: every conversion checks the JSON type, and an object read through ReadObject must not
// hold keys its reader does not know, so a misspelt key is reported instead of being ignored.
// Every fault throws ConfigError naming the file, the pointer and what is wrong.
//
// Messages quote the file's text only in short excerpts, never what the parser last read. A file
// that holds a secret is read with HidesLongText, so no text of more than a few dozen characters
// (the secret or any part of it) ever reaches a message.
class ConfigNode {
public:
    // Data files are small; a larger file is refused before it is read.
    static constexpr std::size_t k_MaxFileBytes = 1 << 20;
    // Objects and arrays nest at most this deep; the game's files need a handful of levels.
    static constexpr std::size_t k_MaxDepth = 32;

    enum class Quoting { Excerpts, HidesLongText };

    // Reads i_File whole; a missing, unreadable or oversized file throws ConfigError.
    static std::string ReadFile(const std::filesystem::path& i_File);
    // Reads and parses i_File; a missing, unreadable, oversized or malformed file throws ConfigError.
    static nlohmann::json ParseFile(const std::filesystem::path& i_File, Quoting i_Quoting = Quoting::Excerpts);
    // Parses i_Text as the content of i_File. Besides malformed JSON it refuses a key given twice
    // in one object, nesting deeper than k_MaxDepth and numbers beyond the range of a double.
    static nlohmann::json ParseText(std::string_view i_Text, const std::filesystem::path& i_File,
                                    Quoting i_Quoting = Quoting::Excerpts);

    // i_File and i_Json must outlive the node and every node taken from it.
    ConfigNode(const std::filesystem::path& i_File, const nlohmann::json& i_Json, std::string i_Path = "",
               Quoting i_Quoting = Quoting::Excerpts);

    const std::filesystem::path& File() const { return *m_File; }
    const std::string& Path() const { return m_Path; }

    [[noreturn]] void Fail(std::string_view i_What) const;

    // A text of the file for a message: a short quoted excerpt, or with HidesLongText only its
    // length when it is long.
    std::string Quote(std::string_view i_Text) const;

    bool AsBool() const;
    int32_t AsInt() const;     // an integer within the 32-bit range
    float AsFloat() const;     // any number within the float range
    double AsDouble() const;
    std::string AsString() const;
    std::vector<ConfigNode> AsArray() const;

    // Checks that this is an object, runs i_ReadMembers on it (which reads members with Read and
    // ReadWith), then rejects any key that was not asked for.
    template <class F>
    void ReadObject(F&& i_ReadMembers) const {
        ConfigNode object = *this;
        object.RequireObject();
        object.m_KnownKeys.clear();
        i_ReadMembers(object);
        object.RejectUnknownKeys();
    }

    // Members of an object: each stores the converted value when the key is present and leaves
    // o_Value as it was when it is absent.
    void Read(std::string_view i_Key, bool& o_Value);
    void Read(std::string_view i_Key, int32_t& o_Value);
    void Read(std::string_view i_Key, float& o_Value);
    void Read(std::string_view i_Key, double& o_Value);
    void Read(std::string_view i_Key, std::string& o_Value);

    // Calls i_Read with the member's node when the key is present.
    template <class F>
    void ReadWith(std::string_view i_Key, F&& i_Read) {
        if (const nlohmann::json* value = Member(i_Key)) {
            i_Read(ConfigNode(*m_File, *value, m_Path + "/" + PointerSegment(i_Key, m_Quoting), m_Quoting));
        }
    }

    // A key as one segment of a JSON pointer in messages ("~" and "/" escaped, long keys shortened
    // as Quote does).
    static std::string PointerSegment(std::string_view i_Key, Quoting i_Quoting);
    static std::string QuoteText(std::string_view i_Text, Quoting i_Quoting);

private:
    std::string Describe() const; // the value's JSON type, and the value itself when it is short

    void RequireObject() const;
    const nlohmann::json* Member(std::string_view i_Key); // remembers i_Key as known
    void RejectUnknownKeys() const;

    const std::filesystem::path* m_File;
    const nlohmann::json* m_Json;
    std::string m_Path;
    Quoting m_Quoting;
    std::vector<std::string> m_KnownKeys;
};
