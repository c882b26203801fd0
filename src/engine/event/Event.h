#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/event/Connection.h"

namespace engine {

template <class... Args>
class Event;

// The connecting side of an event, without the right to raise it: what an owner hands out so
// others can listen. Connect gives a Connection that removes the subscription when it is dropped;
// Subscribe and Unsubscribe keep the token and (object, member) forms.
template <class... Args>
class EventSink {
public:
    using Handler = std::function<void(Args...)>;
    using Token = uint64_t;

    explicit EventSink(Event<Args...>& i_Event) : m_Event(&i_Event) {}

    [[nodiscard]] Connection Connect(Handler i_Handler) const { return m_Event->Connect(std::move(i_Handler)); }
    template <class T>
    [[nodiscard]] Connection Connect(T* i_Object, void (T::*i_Member)(Args...)) const {
        return m_Event->Connect(i_Object, i_Member);
    }
    Token Subscribe(Handler i_Handler) const { return m_Event->Subscribe(std::move(i_Handler)); }
    void Unsubscribe(Token i_Token) const { m_Event->Unsubscribe(i_Token); }
    std::size_t Count() const { return m_Event->Count(); }

private:
    Event<Args...>* m_Event;
};

// A multicast notification: the signal, raised by its owner, with Sink() for those who connect.
// Connect returns a Connection that removes the subscription when it is dropped, so a listener
// that keeps its connections as members leaves no handler behind when it dies. Handlers run in
// subscription order. The handler list is immutable and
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

    Event() : m_Core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventSink<Args...> Sink() { return EventSink<Args...>(*this); }

    // Adds a handler owned by the returned connection. An empty handler adds nothing and gives an
    // empty connection.
    [[nodiscard]] Connection Connect(Handler i_Handler) {
        const Token token = Subscribe(std::move(i_Handler));
        if (token == k_NoToken) return {};
        return Connection(m_Core, token);
    }

    // Adds a member of an object, owned by the returned connection.
    template <class T>
    [[nodiscard]] Connection Connect(T* i_Object, void (T::*i_Member)(Args...)) {
        return Connection(m_Core, Add(i_Object, i_Member));
    }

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
        Add(i_Object, i_Member);
    }

    // Removes the most recent entry with this token (a list appended twice holds it twice).
    void Unsubscribe(Token i_Token) { m_Core->Remove(i_Token); }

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
        const std::shared_ptr<const List> snapshot = m_Core->Handlers.load();
        for (const Entry& entry : *snapshot) {
            if (entry.Call) entry.Call(i_Args...);
        }
    }

    std::size_t Count() const { return m_Core->Handlers.load()->size(); }

    // Makes this event hold exactly the source's handlers as they are now. Connections made on
    // the source still remove their handler from the source only.
    void AssignFrom(const Event& i_Source) { m_Core->Handlers.store(i_Source.m_Core->Handlers.load()); }

    // Adds the source's handlers, as they are now, after this event's own.
    void AppendFrom(const Event& i_Source) {
        const std::shared_ptr<const List> source = i_Source.m_Core->Handlers.load();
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

    struct Core final : detail::EventCore {
        Core() : Handlers(std::make_shared<const List>()) {}
        void Remove(uint64_t i_Token) override {
            Modify([&](List& list) {
                auto it = std::find_if(list.rbegin(), list.rend(), [&](const Entry& e) { return e.Id == i_Token; });
                if (it != list.rend()) list.erase(std::next(it).base());
            });
        }
        template <class F>
        void Modify(F&& i_Change) {
            std::shared_ptr<const List> current = Handlers.load();
            for (;;) {
                auto next = std::make_shared<List>(*current);
                i_Change(*next);
                std::shared_ptr<const List> replacement = std::move(next);
                if (Handlers.compare_exchange_weak(current, replacement)) return;
            }
        }
        std::atomic<std::shared_ptr<const List>> Handlers;
    };

    template <class T>
    Token Add(T* i_Object, void (T::*i_Member)(Args...)) {
        Entry entry;
        entry.Id = NextToken();
        entry.Object = i_Object;
        entry.Member = MemberKey(i_Member);
        entry.Call = [i_Object, i_Member](Args... args) { (i_Object->*i_Member)(args...); };
        const Token token = entry.Id;
        Modify([&](List& list) { list.push_back(entry); });
        return token;
    }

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
        m_Core->Modify(std::forward<F>(i_Change));
    }

    // Shared with the connections, weakly, so they can outlive the event.
    std::shared_ptr<Core> m_Core;
};

} // namespace engine
