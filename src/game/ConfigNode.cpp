#include "game/ConfigNode.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>

#include "game/ConfigError.h"

namespace {

// Values longer than this are left out of messages; the type and the path are enough to find them.
constexpr size_t k_MaxShownValueLength = 40;

// nlohmann's messages start with "[json.exception.parse_error.101] "; the id helps no one editing the file.
std::string WithoutExceptionId(std::string_view i_Message) {
    if (!i_Message.empty() && i_Message.front() == '[') {
        const size_t end = i_Message.find("] ");
        if (end != std::string_view::npos) {
            i_Message.remove_prefix(end + 2);
        }
    }
    return std::string(i_Message);
}

} // namespace

nlohmann::json ConfigNode::ParseFile(const std::filesystem::path& i_File) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(i_File, error);
    if (!std::filesystem::exists(status)) {
        throw ConfigError(i_File, "file not found");
    }
    if (!std::filesystem::is_regular_file(status)) {
        throw ConfigError(i_File, "not a regular file");
    }
    std::ifstream stream(i_File, std::ios::binary);
    if (!stream) {
        throw ConfigError(i_File, "file cannot be opened");
    }
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) {
        throw ConfigError(i_File, "file cannot be read");
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw ConfigError(i_File, "malformed JSON: " + WithoutExceptionId(e.what()));
    }
}

ConfigNode::ConfigNode(const std::filesystem::path& i_File, const nlohmann::json& i_Json, std::string i_Path)
    : m_File(&i_File), m_Json(&i_Json), m_Path(std::move(i_Path)) {}

void ConfigNode::Fail(std::string_view i_What) const {
    throw ConfigError(*m_File, m_Path, i_What);
}

bool ConfigNode::AsBool() const {
    if (!m_Json->is_boolean()) {
        Fail("expected true or false, found " + Describe());
    }
    return m_Json->get<bool>();
}

int32_t ConfigNode::AsInt() const {
    if (!m_Json->is_number_integer()) {
        Fail("expected an integer, found " + Describe());
    }
    // Unsigned values above the signed 64-bit range are out of range as well.
    const bool fits = m_Json->is_number_unsigned()
                          ? m_Json->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : m_Json->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                m_Json->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) {
        Fail(m_Json->dump() + " is outside the 32-bit integer range");
    }
    return static_cast<int32_t>(m_Json->get<int64_t>());
}

float ConfigNode::AsFloat() const {
    const double value = AsDouble();
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        Fail(m_Json->dump() + " is outside the float range");
    }
    return static_cast<float>(value);
}

double ConfigNode::AsDouble() const {
    if (!m_Json->is_number()) {
        Fail("expected a number, found " + Describe());
    }
    return m_Json->get<double>();
}

std::string ConfigNode::AsString() const {
    if (!m_Json->is_string()) {
        Fail("expected a string, found " + Describe());
    }
    return m_Json->get<std::string>();
}

std::vector<ConfigNode> ConfigNode::AsArray() const {
    if (!m_Json->is_array()) {
        Fail("expected an array, found " + Describe());
    }
    std::vector<ConfigNode> elements;
    elements.reserve(m_Json->size());
    for (size_t i = 0; i < m_Json->size(); ++i) {
        elements.emplace_back(*m_File, (*m_Json)[i], m_Path + "/" + std::to_string(i));
    }
    return elements;
}

void ConfigNode::Read(std::string_view i_Key, bool& o_Value) {
    ReadWith(i_Key, [&](const ConfigNode& i_Node) { o_Value = i_Node.AsBool(); });
}

void ConfigNode::Read(std::string_view i_Key, int32_t& o_Value) {
    ReadWith(i_Key, [&](const ConfigNode& i_Node) { o_Value = i_Node.AsInt(); });
}

void ConfigNode::Read(std::string_view i_Key, float& o_Value) {
    ReadWith(i_Key, [&](const ConfigNode& i_Node) { o_Value = i_Node.AsFloat(); });
}

void ConfigNode::Read(std::string_view i_Key, double& o_Value) {
    ReadWith(i_Key, [&](const ConfigNode& i_Node) { o_Value = i_Node.AsDouble(); });
}

void ConfigNode::Read(std::string_view i_Key, std::string& o_Value) {
    ReadWith(i_Key, [&](const ConfigNode& i_Node) { o_Value = i_Node.AsString(); });
}

std::string ConfigNode::EscapePointer(std::string_view i_Key) {
    std::string escaped;
    for (const char c : i_Key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

std::string ConfigNode::Describe() const {
    if (m_Json->is_object()) {
        return "an object";
    }
    if (m_Json->is_array()) {
        return "an array";
    }
    if (m_Json->is_null()) {
        return "null";
    }
    const std::string kind = m_Json->is_string() ? "a string" : m_Json->is_boolean() ? "a boolean" : "a number";
    const std::string text = m_Json->dump();
    return text.size() <= k_MaxShownValueLength ? kind + " (" + text + ")" : kind;
}

void ConfigNode::RequireObject() const {
    if (!m_Json->is_object()) {
        Fail("expected an object, found " + Describe());
    }
}

const nlohmann::json* ConfigNode::Member(std::string_view i_Key) {
    RequireObject();
    m_KnownKeys.emplace_back(i_Key);
    const auto found = m_Json->find(i_Key);
    return found == m_Json->end() ? nullptr : &*found;
}

void ConfigNode::RejectUnknownKeys() const {
    for (const auto& [key, value] : m_Json->items()) {
        if (std::find(m_KnownKeys.begin(), m_KnownKeys.end(), key) == m_KnownKeys.end()) {
            std::string known;
            for (const std::string& name : m_KnownKeys) {
                known += (known.empty() ? "" : ", ") + name;
            }
            throw ConfigError(*m_File, m_Path + "/" + EscapePointer(key),
                              "unknown key \"" + key + "\"; expected one of: " + known);
        }
    }
}
