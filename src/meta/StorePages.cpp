/*
 * Shows one page of the first active list and remembers a page number for each list by its place
 * in Lists. NextPage and PreviousPage change that number, wrapping round at the ends. Refresh then
 * switches the entries on or off and writes the page label.
 */
#include "meta/StorePages.h"

#include <algorithm>

engine::SceneObject* StorePages::OpenList(std::size_t& o_Index) const {
    for (std::size_t i = 0; i < Lists.size(); ++i) {
        engine::SceneObject* list = Lists[i].Get();
        if (list && list->ActiveSelf()) {
            o_Index = i;
            return list;
        }
    }
    return nullptr;
}

int StorePages::PageCount() const {
    std::size_t index = 0;
    const engine::SceneObject* list = OpenList(index);
    if (!list || PageSize < 1) return 1;
    // Rounds up so that a partly filled last page counts: 13 entries at 6 a page give (13 + 5) / 6
    // = 3. An empty list still has one page.
    return std::max(1, static_cast<int>((list->ChildCount() + static_cast<std::size_t>(PageSize) - 1) /
                                        static_cast<std::size_t>(PageSize)));
}

int StorePages::CurrentPage() const {
    std::size_t index = 0;
    if (!OpenList(index) || index >= m_Pages.size()) return 0;
    // The stored page may lie past the end if the list has shrunk since.
    return std::clamp(m_Pages[index], 0, PageCount() - 1);
}

void StorePages::Refresh() {
    m_Pages.resize(Lists.size(), 0);
    std::size_t index = 0;
    engine::SceneObject* list = OpenList(index);
    if (!list || PageSize < 1) return;
    const int page = CurrentPage();
    m_Pages[index] = page;
    for (std::size_t i = 0; i < list->ChildCount(); ++i)
        list->Child(i).SetActive(static_cast<int>(i) / PageSize == page);
    if (engine::UiLabel* text = PageText.Get())
        text->SetText(std::to_string(page + 1) + "/" + std::to_string(PageCount()));
}

void StorePages::NextPage() {
    m_Pages.resize(Lists.size(), 0);
    std::size_t index = 0;
    if (!OpenList(index)) return;
    m_Pages[index] = (CurrentPage() + 1) % PageCount();
    Refresh();
}

void StorePages::PreviousPage() {
    m_Pages.resize(Lists.size(), 0);
    std::size_t index = 0;
    if (!OpenList(index)) return;
    const int count = PageCount();
    // Adding count keeps the remainder from going negative: page 0 of 3 becomes (0 + 3 - 1) % 3 =
    // 2.
    m_Pages[index] = (CurrentPage() + count - 1) % count;
    Refresh();
}
