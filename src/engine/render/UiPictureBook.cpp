/*
 * Keeps drawing callbacks in a map whose transparent comparison lets a string_view be looked up
 * without building a string.
 */
#include "engine/render/UiPictureBook.h"

#include <utility>

namespace engine {

void UiPictureBook::Add(std::string i_Name, Picture i_Picture) { m_Pictures[std::move(i_Name)] = std::move(i_Picture); }

void UiPictureBook::Remove(std::string_view i_Name) {
    if (const auto found = m_Pictures.find(i_Name); found != m_Pictures.end()) m_Pictures.erase(found);
}

// An entry holding an empty function counts as absent here, though Names still lists it. The
// pointer leads into the map and dangles once that name is removed.
const UiPictureBook::Picture* UiPictureBook::Find(std::string_view i_Name) const {
    const auto found = m_Pictures.find(i_Name);
    return found != m_Pictures.end() && found->second ? &found->second : nullptr;
}

std::vector<std::string> UiPictureBook::Names() const {
    std::vector<std::string> names;
    names.reserve(m_Pictures.size());
    for (const auto& [name, picture] : m_Pictures) names.push_back(name);
    return names;
}

UiPictureBook& UiPictureBook::Shared() {
    static UiPictureBook s_Book;
    return s_Book;
}

} // namespace engine
