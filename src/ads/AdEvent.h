#pragma once

#include "ads/AdCallback.h"

// A callback list kept as a field of its owner: anyone may add and remove handlers, but only the
// owner raises the list or replaces its contents, so every raise goes through the owner's rules.
template <class Owner, class List>
class AdEvent : private List {
public:
    using typename List::Handler;
    using typename List::Token;
    using List::Connect;
    using List::Count;
    using List::Subscribe;
    using List::Unsubscribe;

private:
    friend Owner;
};
