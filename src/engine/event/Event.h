#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// A multicast notification. Handlers run in subscription order. The handler list is immutable and
// replaced whole by compare-and-swap, so subscribing or unsubscribing (from any thread, or from a
// handler while the event is being raised) never disturbs a raise in progress: a change made
// during a raise takes effect from the next raise. One event's handlers can be copied into another
// (AssignFrom, AppendFrom): a snapshot, keeping the tokens, so later changes to either stay apart.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;
    static constexpr Token k_NoToken = 0;

    Event() : m_Handlers(std::make_shared<const List>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler; the token removes exactly this subscription. An empty handler adds nothing
    // and gives k_NoToken.
    Token Subscribe(Handler i_Handler) {
        if (!i_Handler) return k_NoToken;
        Entry entry;
        entry.Id = NextToken();
        entry.Call = std::move(i_Handler);
        const Token token = entry.Id;
        Modify([&](List& list) { list.push_back(entry); });
        return token;
    }

    // Adds a member of an object; the same pair removes it again.
    template <class T>
    void Subscribe(T* i_Object, void (T::*i_Member)(Args...)) {
        Entry entry;
        entry.Id = NextToken();
        entry.Object = i_Object;
        entry.Member = MemberKey(i_Member);
        entry.Call = [i_Object, i_Member](Args... args) { (i_Object->*i_Member)(args...); };
        Modify([&](List& list) { list.push_back(entry); });
    }

    // Removes the most recent entry with this token (a list appended twice holds it twice).
    void Unsubscribe(Token i_Token) {
        Modify([&](List& list) {
            auto it = std::find_if(list.rbegin(), list.rend(), [&](const Entry& e) { return e.Id == i_Token; });
            if (it != list.rend()) list.erase(std::next(it).base());
        });
    }

    // Removes the most recent subscription of this object and member, if any.
    template <class T>
    void Unsubscribe(T* i_Object, void (T::*i_Member)(Args...)) {
        const auto key = MemberKey(i_Member);
        Modify([&](List& list) {
            auto it = std::find_if(list.rbegin(), list.rend(), [&](const Entry& e) {
                return e.Object == static_cast<const void*>(i_Object) && e.Member == key;
            });
            if (it != list.rend()) list.erase(std::next(it).base());
        });
    }

    // Removes every subscription of the object.
    void UnsubscribeAll(const void* i_Object) {
        Modify([&](List& list) {
            std::erase_if(list, [&](const Entry& e) { return e.Object == i_Object; });
        });
    }

    void Clear() {
        Modify([](List& list) { list.clear(); });
    }

    void Raise(Args... i_Args) const {
        const std::shared_ptr<const List> snapshot = m_Handlers.load();
        for (const Entry& entry : *snapshot) {
            if (entry.Call) entry.Call(i_Args...);
        }
    }

    std::size_t Count() const { return m_Handlers.load()->size(); }

    // Makes this event hold exactly the source's handlers as they are now.
    void AssignFrom(const Event& i_Source) { m_Handlers.store(i_Source.m_Handlers.load()); }

    // Adds the source's handlers, as they are now, after this event's own.
    void AppendFrom(const Event& i_Source) {
        const std::shared_ptr<const List> source = i_Source.m_Handlers.load();
        if (source->empty()) return;
        Modify([&](List& list) { list.insert(list.end(), source->begin(), source->end()); });
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    struct Entry {
        Token Id = 0;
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

} // namespace engine
