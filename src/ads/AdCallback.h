#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

// A multicast callback list whose contents can be copied into another list. Handlers run in the
// order they were added; an empty list is the "null" list and raising it does nothing.
//
// The list itself is immutable and replaced whole: adding or removing a handler builds a new list
// and installs it with a compare-and-swap retry loop, so it is safe from any thread and never
// disturbs a raise in progress. Copying (AssignFrom, AppendFrom) takes a snapshot of the source:
// handlers added to the source later do not reach the copy, and handlers added to the copy never
// reach the source. Copied entries keep their tokens, so a handler can be removed from a copy
// with the token it was given when it was added to the source.
template <class... Args>
class AdCallback {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;
    static constexpr Token k_NoToken = 0;

    AdCallback() : m_Handlers(std::make_shared<const List>()) {}
    AdCallback(const AdCallback&) = delete;
    AdCallback& operator=(const AdCallback&) = delete;

    // Adds a handler and returns the token that removes it. An empty handler adds nothing and
    // returns k_NoToken.
    Token Subscribe(Handler i_Handler) {
        if (!i_Handler) return k_NoToken;
        Entry entry;
        entry.Id = NextToken();
        entry.Call = std::move(i_Handler);
        const Token token = entry.Id;
        Modify([&](List& io_List) { io_List.push_back(entry); });
        return token;
    }

    // Adds a member of an object; the same pair removes it again.
    template <class T>
    void Subscribe(T* i_Object, void (T::*i_Member)(Args...)) {
        Entry entry;
        entry.Id = NextToken();
        entry.Object = i_Object;
        entry.Member = MemberKey(i_Member);
        entry.Call = [i_Object, i_Member](Args... i_Args) { (i_Object->*i_Member)(i_Args...); };
        Modify([&](List& io_List) { io_List.push_back(entry); });
    }

    // Removes the last entry with this token (a list appended twice holds it twice).
    void Unsubscribe(Token i_Token) {
        RemoveLast([&](const Entry& i_Entry) { return i_Entry.Id == i_Token; });
    }

    // Removes the last subscription of this object and member, if any.
    template <class T>
    void Unsubscribe(T* i_Object, void (T::*i_Member)(Args...)) {
        const Key key = MemberKey(i_Member);
        RemoveLast([&](const Entry& i_Entry) {
            return i_Entry.Object == static_cast<const void*>(i_Object) && i_Entry.Member == key;
        });
    }

    void Raise(Args... i_Args) const {
        const std::shared_ptr<const List> snapshot = m_Handlers.load();
        for (const Entry& entry : *snapshot) entry.Call(i_Args...);
    }

    std::size_t Count() const { return m_Handlers.load()->size(); }

    // Makes this list hold exactly the source's handlers as they are now.
    void AssignFrom(const AdCallback& i_Source) { m_Handlers.store(i_Source.m_Handlers.load()); }

    // Adds the source's handlers, as they are now, after this list's own.
    void AppendFrom(const AdCallback& i_Source) {
        const std::shared_ptr<const List> source = i_Source.m_Handlers.load();
        if (source->empty()) return;
        Modify([&](List& io_List) { io_List.insert(io_List.end(), source->begin(), source->end()); });
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        Token Id = k_NoToken;
        const void* Object = nullptr;
        Key Member{};
        Handler Call;
    };
    using List = std::vector<Entry>;

    template <class M>
    static Key MemberKey(M i_Member) {
        static_assert(sizeof(M) <= sizeof(Key), "member pointer too large");
        Key key{};
        std::memcpy(key.data(), &i_Member, sizeof(M));
        return key;
    }

    static Token NextToken() {
        static std::atomic<Token> s_Next{1};
        return s_Next.fetch_add(1);
    }

    template <class F>
    void RemoveLast(F&& i_Match) {
        Modify([&](List& io_List) {
            auto it = std::find_if(io_List.rbegin(), io_List.rend(), i_Match);
            if (it != io_List.rend()) io_List.erase(std::next(it).base());
        });
    }

    template <class F>
    void Modify(F&& i_Change) {
        std::shared_ptr<const List> current = m_Handlers.load();
        for (;;) {
            auto next = std::make_shared<List>(*current);
            i_Change(*next);
            std::shared_ptr<const List> replacement = std::move(next);
            if (m_Handlers.compare_exchange_weak(current, replacement)) return;
        }
    }

    std::atomic<std::shared_ptr<const List>> m_Handlers;
};
