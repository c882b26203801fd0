/*
 * Turns JSON data files into checked values. ReadFile brings in the bytes, ParseText feeds them to
 * the parser, whose events DomBuilder assembles into a tree, and a ConfigNode then views one value
 * of that tree without owning it. Inside ReadObject, Read and ReadWith go through Member, which
 * notes the key asked for, and RejectUnknownKeys compares the object with those notes at the end.
 * The JSON pointer gains a segment at each step down, so a fault deep in a file can be located.
 * DomBuilder stores its fault and stops the parser by returning false; ConfigNode throws
 * ConfigError.
 */
#include "game/ConfigNode.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/Utf8Text.h"
#include "game/ConfigError.h"

namespace {

// Values longer than this are left out of messages; the type and the path are enough to find them.
constexpr size_t k_MaxShownValueLength = 40;

// nlohmann's messages start with "[json.exception.parse_error.101] "; the id helps no one editing the file.
std::string WithoutExceptionId(std::string_view i_Message) {
    // A message without the leading bracket or without a closing "] " comes back unchanged.
    if (!i_Message.empty() && i_Message.front() == '[') {
        const size_t end = i_Message.find("] ");
        if (end != std::string_view::npos) {
            i_Message.remove_prefix(end + 2);
        }
    }
    return std::string(i_Message);
}

// Builds the document from the parser's events, refusing what the parser lets through: a key given
// twice in one object (the parser keeps the last and the first is silently lost), nesting beyond
// k_MaxDepth (whose values would later be copied, printed and freed by recursion), and numbers
// too large for a double. It also keeps the parser's messages free of the text it last read.
class DomBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit DomBuilder(ConfigNode::Quoting i_Quoting) : m_Quoting(i_Quoting) {}

    bool Failed() const { return m_Failed; }
    const std::optional<std::string>& FaultPath() const { return m_FaultPath; }
    const std::string& Fault() const { return m_Fault; }
    nlohmann::json Result() && { return std::move(m_Root); }

    bool null() override { return Add(nullptr); }
    bool boolean(bool i_Value) override { return Add(i_Value); }
    bool number_integer(number_integer_t i_Value) override { return Add(i_Value); }
    bool number_unsigned(number_unsigned_t i_Value) override { return Add(i_Value); }
    bool number_float(number_float_t i_Value, const string_t& i_Text) override {
        // JSON has no form for infinity or NaN, and the library would print such a value as null,
        // so it must not enter the tree.
        if (!std::isfinite(i_Value)) {
            return Fail(NextPath(), "the number " + ConfigNode::QuoteText(i_Text, m_Quoting) + " is out of range");
        }
        return Add(i_Value);
    }
    bool string(string_t& i_Value) override { return Add(std::move(i_Value)); }
    bool binary(binary_t& i_Value) override { return Add(nlohmann::json::binary(std::move(i_Value))); }

    bool start_object(std::size_t) override { return Open(nlohmann::json::object()); }
    bool key(string_t& i_Key) override {
        Level& object = m_Levels.back();
        // The path is built before i_Key is moved from below. It holds the escaped and possibly
        // shortened key for messages, while Key keeps the raw text used for the insertion.
        const std::string path = object.Path + "/" + ConfigNode::PointerSegment(i_Key, m_Quoting);
        // Earlier members are already in the tree when the next key arrives, so {"a":1,"a":2}
        // stops at the second "a", before its value is read.
        if (object.Value->contains(i_Key)) {
            return Fail(path, "the key " + ConfigNode::QuoteText(i_Key, m_Quoting) + " is given twice in one object");
        }
        object.Key = std::move(i_Key);
        object.KeyPath = path;
        m_AfterKey = true;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(nlohmann::json::array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t, const std::string& i_LastToken, const nlohmann::detail::exception& i_Error) override {
        // The parser quotes the token it last read, which may be a whole string of the file (a
        // secret, or megabytes); the line and column it gives are enough to find the fault.
        std::string message = WithoutExceptionId(i_Error.what());
        // Removing the exact phrase keeps what the parser says after it, such as what it expected.
        // If the phrase is not found in that form, the message is cut from "last read: " on, which
        // loses the rest but keeps the token out.
        const std::string lastRead = "; last read: '" + i_LastToken + "'";
        if (const size_t at = message.find(lastRead); at != std::string::npos) {
            message.erase(at, lastRead.size());
        } else if (const size_t cut = message.find("last read: "); cut != std::string::npos) {
            message.erase(cut);
        }
        // Other messages name the token itself (a number too large, say): as a short excerpt.
        const std::string token = "'" + i_LastToken + "'";
        // An empty token would make the search look for a bare pair of quote marks.
        if (!i_LastToken.empty()) {
            for (size_t at = message.find(token); at != std::string::npos; at = message.find(token, at + 1)) {
                const std::string excerpt = ConfigNode::QuoteText(i_LastToken, m_Quoting);
                message.replace(at, token.size(), excerpt);
                // Moves to the last character of the excerpt, so the search resumes just after it
                // and never scans text that was put in here. An excerpt of 7 characters at
                // position 10 sets at to 16, and the next search starts at 17.
                at += excerpt.size() - 1;
            }
        }
        // Where in the document it went wrong: the value after a key, the next element of an
        // array, or else the object being read.
        std::optional<std::string> path;
        if (!m_Levels.empty()) {
            const Level& parent = m_Levels.back();
            // After {"a": the fault is placed at "/a", and after [1,2, at "/2". Where an object
            // still awaits a key there is no member to name, so the object's own path is used.
            path = parent.Value->is_array() || m_AfterKey ? NextPath() : parent.Path;
        }
        m_Failed = true;
        m_FaultPath = std::move(path);
        m_Fault = "malformed JSON: " + message;
        return false;
    }

private:
    // One open object or array. Value points into the tree under m_Root; it stays valid because a
    // parent receives no further values until the level above it is closed, so its storage does
    // not move.
    struct Level {
        nlohmann::json* Value;
        std::string Path;
        std::string Key;     // objects: the key of the value that comes next
        std::string KeyPath; // and its pointer
    };

    bool Fail(std::string i_Path, std::string i_What) {
        m_Failed = true;
        m_FaultPath = std::move(i_Path);
        m_Fault = std::move(i_What);
        return false;
    }

    // The pointer of the value the next event adds.
    std::string NextPath() const {
        if (m_Levels.empty()) return "";
        const Level& parent = m_Levels.back();
        // An array's current size is the index of its next element: with two elements read, the
        // pointer ends in "/2".
        return parent.Value->is_object() ? parent.KeyPath : parent.Path + "/" + std::to_string(parent.Value->size());
    }

    // Puts the value at its final place in the tree and returns that place, which Open needs to
    // fill a container further. With no open level the value becomes the document's root.
    nlohmann::json* Insert(nlohmann::json&& i_Value) {
        m_AfterKey = false;
        if (m_Levels.empty()) {
            m_Root = std::move(i_Value);
            return &m_Root;
        }
        nlohmann::json& parent = *m_Levels.back().Value;
        if (parent.is_object()) {
            nlohmann::json& slot = parent[m_Levels.back().Key];
            slot = std::move(i_Value);
            return &slot;
        }
        parent.push_back(std::move(i_Value));
        return &parent.back();
    }

    bool Add(nlohmann::json&& i_Value) {
        Insert(std::move(i_Value));
        return true;
    }

    bool Open(nlohmann::json&& i_Container) {
        // Taken before Insert, which would enlarge a parent array and shift the index by one.
        std::string path = NextPath();
        // With 32 levels open, the container that would be the 33rd is refused before it is
        // inserted.
        if (m_Levels.size() >= ConfigNode::k_MaxDepth) {
            return Fail(std::move(path), "objects and arrays nest deeper than " + std::to_string(ConfigNode::k_MaxDepth) + " levels");
        }
        // Insert runs before push_back, so it still sees the parent as the innermost level.
        m_Levels.push_back(Level{Insert(std::move(i_Container)), std::move(path), {}, {}});
        return true;
    }

    // The container was placed in the tree when it opened, so closing it just makes its parent
    // current again.
    bool Close() {
        m_Levels.pop_back();
        m_AfterKey = false;
        return true;
    }

    ConfigNode::Quoting m_Quoting;
    nlohmann::json m_Root;
    std::vector<Level> m_Levels;
    bool m_AfterKey = false; // a key was read and its value has not begun
    bool m_Failed = false;
    std::optional<std::string> m_FaultPath;
    std::string m_Fault;
};

} // namespace

nlohmann::json ConfigNode::ParseFile(const std::filesystem::path& i_File, Quoting i_Quoting) {
    return ParseText(ReadFile(i_File), i_File, i_Quoting);
}

std::string ConfigNode::ReadFile(const std::filesystem::path& i_File) {
    std::error_code error;
    // The error_code overload reports failure through the status instead of throwing; a status
    // that could not be determined at all counts as not existing and ends as "file not found".
    const std::filesystem::file_status status = std::filesystem::status(i_File, error);
    if (!std::filesystem::exists(status)) {
        throw ConfigError(i_File, "file not found");
    }
    if (!std::filesystem::is_regular_file(status)) {
        throw ConfigError(i_File, "not a regular file");
    }
    const auto tooLarge = [&] {
        return ConfigError(i_File, "file is larger than " + std::to_string(k_MaxFileBytes) + " bytes, too large for a data file");
    };
    const std::uintmax_t size = std::filesystem::file_size(i_File, error);
    // A failure to get the size is passed over here because the bounded read below enforces the
    // same limit.
    if (!error && size > k_MaxFileBytes) {
        throw tooLarge();
    }
    std::ifstream stream(i_File, std::ios::binary);
    if (!stream) {
        throw ConfigError(i_File, "file cannot be opened");
    }
    // Read at most one byte past the limit, so a file that grows after the size check is refused too.
    std::string text(k_MaxFileBytes + 1, '\0');
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the normal case; bad
    // signals a real read error.
    if (stream.bad()) {
        throw ConfigError(i_File, "file cannot be read");
    }
    text.resize(static_cast<std::size_t>(stream.gcount()));
    if (text.size() > k_MaxFileBytes) {
        throw tooLarge();
    }
    return text;
}

nlohmann::json ConfigNode::ParseText(std::string_view i_Text, const std::filesystem::path& i_File, Quoting i_Quoting) {
    DomBuilder builder(i_Quoting);
    if (!nlohmann::json::sax_parse(i_Text, &builder) || builder.Failed()) {
        // A syntax error outside an open object or array has no path, so the message names the
        // file alone. An empty path is different: it stands for the whole document and is shown as
        // "/".
        if (builder.FaultPath()) {
            throw ConfigError(i_File, *builder.FaultPath(), builder.Fault());
        }
        throw ConfigError(i_File, builder.Fault().empty() ? std::string("malformed JSON") : builder.Fault());
    }
    return std::move(builder).Result();
}

ConfigNode::ConfigNode(const std::filesystem::path& i_File, const nlohmann::json& i_Json, std::string i_Path,
                       Quoting i_Quoting)
    : m_File(&i_File), m_Json(&i_Json), m_Path(std::move(i_Path)), m_Quoting(i_Quoting) {}

std::string ConfigNode::Quote(std::string_view i_Text) const { return QuoteText(i_Text, m_Quoting); }

std::string ConfigNode::QuoteText(std::string_view i_Text, Quoting i_Quoting) {
    // The length is counted in bytes: with HidesLongText a text of 40 bytes is still quoted, and
    // one of 41 becomes "(a text of 41 bytes)".
    if (i_Quoting == Quoting::HidesLongText && i_Text.size() > k_MaxShownValueLength) {
        return "(a text of " + std::to_string(i_Text.size()) + " bytes)";
    }
    return engine::Utf8Text::Quote(i_Text);
}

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
    // The test goes by how the number is written: 3 is accepted, 3.0 is stored as a floating-point
    // value and refused. The range is then checked in the stored signedness, so 2147483647 passes
    // and 2147483648 does not, and a huge unsigned value cannot wrap to a negative one.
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
    // Compared as a double before narrowing, since converting a value beyond the float range is
    // undefined. 1e39 is refused; a value with too many digits is just rounded.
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
        // Elements refer to the same document and file name as this node, and the third element of
        // "/Levels" gets the path "/Levels/2".
        elements.emplace_back(*m_File, (*m_Json)[i], m_Path + "/" + std::to_string(i), m_Quoting);
    }
    return elements;
}

void ConfigNode::Read(std::string_view i_Key, bool& o_Value) {
    // The conversion finishes before the assignment, so a value of the wrong type throws and
    // leaves o_Value as it was. The other overloads work the same way.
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

std::string ConfigNode::PointerSegment(std::string_view i_Key, Quoting i_Quoting) {
    std::string escaped;
    for (const char c : i_Key) {
        // Each character is looked at once, so the "~" added by an escape is not escaped again:
        // "a/b~c" becomes "a~1b~0c".
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    // Short, printable keys stand as they are; others as their quote without the quote marks.
    const std::string quoted = QuoteText(escaped, i_Quoting);
    // A hidden long key comes back as "(a text of 50 bytes)", without quote marks to strip, and is
    // used whole.
    if (quoted.front() != '"') {
        return quoted;
    }
    return quoted.substr(1, quoted.size() - 2);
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
    if (m_Json->is_string()) {
        const std::string& text = m_Json->get_ref<const std::string&>();
        // Long strings are left out in both quoting modes, so Describe needs no look at m_Quoting.
        if (text.size() > k_MaxShownValueLength) {
            return "a string";
        }
        return "a string (" + engine::Utf8Text::Quote(text) + ")";
    }
    return std::string(m_Json->is_boolean() ? "a boolean" : "a number") + " (" + m_Json->dump() + ")";
}

void ConfigNode::RequireObject() const {
    if (!m_Json->is_object()) {
        Fail("expected an object, found " + Describe());
    }
}

const nlohmann::json* ConfigNode::Member(std::string_view i_Key) {
    RequireObject();
    // Noted before the lookup, so an optional key that is absent still appears among the expected
    // names of an error. The returned pointer leads into the document and is null for an absent
    // key.
    m_KnownKeys.emplace_back(i_Key);
    const auto found = m_Json->find(i_Key);
    return found == m_Json->end() ? nullptr : &*found;
}

void ConfigNode::RejectUnknownKeys() const {
    for (const auto& [key, value] : m_Json->items()) {
        // Compares raw keys, so it must run after the reader has asked for all its members; a key
        // not yet asked for would be reported as unknown. The first such key ends the check.
        if (std::find(m_KnownKeys.begin(), m_KnownKeys.end(), key) == m_KnownKeys.end()) {
            std::string known;
            for (const std::string& name : m_KnownKeys) {
                known += (known.empty() ? "" : ", ") + name;
            }
            throw ConfigError(*m_File, m_Path + "/" + PointerSegment(key, m_Quoting),
                              "unknown key " + Quote(key) + "; expected one of: " + known);
        }
    }
}
