/*
 * Checks how the banner, interstitial and rewarded video callback sets combine global listeners
 * with those of one request. Each Kind struct gives its set the same static interface, so one
 * typed suite can run over all three. Recorders turn each callback into a text line, RaiseAll()
 * fires the four events, and the collected lines are compared with those built by Expected().
 * Separate tests cover a reset made during a raise, the underlying AdCallback list, and the error
 * type's text.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdCallback.h"
#include "ads/BannerEvents.h"
#include "ads/IAdNetworkError.h"
#include "ads/InterstitialEvents.h"
#include "ads/RewardVideoEvents.h"

namespace {

using Lines = std::vector<std::string>;

// The one error that each RaiseAll() passes, so Extra() can rebuild the recorded text from the
// same object.
const IAdNetworkError k_Error(100, "unit-1");

// The two overloads cover the extra arguments the sets pass after the placement: a bool when a
// rewarded video closes, and an error on failure.
std::string Text(bool i_Value) { return i_Value ? "true" : "false"; }
std::string Text(const IAdNetworkError& i_Error) { return i_Error.ToString(); }

// A callback of any of the set's signatures that records "<name>:<placement>[:<extra>]".
auto Recorder(Lines& o_Lines, std::string i_Name) {
    // The variadic lambda fits a callback with the placement alone as well as one with a further
    // argument. The name is copied, but the lines are held by reference, so the vector must
    // outlive each list that holds a recorder.
    return [&o_Lines, i_Name](const std::string& i_Placement, const auto&... i_Extra) {
        // The fold adds one ":" and text per extra argument. "R.fail" raised for "Shield" with
        // k_Error becomes "R.fail:Shield:100 : unit-1", while "R.open" stays "R.open:Shield".
        std::string line = i_Name + ":" + i_Placement;
        ((line += ":" + Text(i_Extra)), ...);
        o_Lines.push_back(line);
    };
}

// What the typed tests need of each set: its four callback parameters of ResetCallbacks in their
// order, and the raise operation that each must reach, raised in that same order.
struct BannerKind {
    using Set = BannerEvents;
    // The position in this array is the key shared by Reset(), RaiseAll(), Counts() and Extra().
    // Changing the order here means changing it in all of them, or Expected() will pair a name
    // with the wrong event.
    static constexpr std::array<const char*, 4> k_Params{"shown", "hidden", "failed", "destroyed"};
    static void Reset(Set& io_Set, const Set& i_Global, Lines& o_Lines, const std::string& i_Who,
                      const std::string& i_Placement) {
        io_Set.ResetCallbacks(i_Global, Recorder(o_Lines, i_Who + "shown"), Recorder(o_Lines, i_Who + "hidden"),
                              Recorder(o_Lines, i_Who + "failed"), Recorder(o_Lines, i_Who + "destroyed"), i_Placement);
    }
    // Empty braces build empty handlers, which stand for a request that gave no callbacks of its
    // own.
    static void ResetWithoutCallbacks(Set& io_Set, const Set& i_Global, const std::string& i_Placement) {
        io_Set.ResetCallbacks(i_Global, {}, {}, {}, {}, i_Placement);
    }
    // Subscribes directly to the lists, past ResetCallbacks(), the way a global listener is added.
    static void Listen(Set& io_Set, Lines& o_Lines, const std::string& i_Who) {
        io_Set.ShownEvent.Subscribe(Recorder(o_Lines, i_Who + "shown"));
        io_Set.HiddenEvent.Subscribe(Recorder(o_Lines, i_Who + "hidden"));
        io_Set.FailedEvent.Subscribe(Recorder(o_Lines, i_Who + "failed"));
        io_Set.DestroyedEvent.Subscribe(Recorder(o_Lines, i_Who + "destroyed"));
    }
    static void RaiseAll(Set& io_Set) {
        io_Set.OnShown();
        io_Set.OnHidden();
        io_Set.OnFailed(k_Error);
        io_Set.OnDestroyed();
    }
    static std::array<std::size_t, 4> Counts(const Set& i_Set) {
        return {i_Set.ShownEvent.Count(), i_Set.HiddenEvent.Count(), i_Set.FailedEvent.Count(),
                i_Set.DestroyedEvent.Count()};
    }
    // Only "failed", at position 2, carries an error after the placement.
    static std::string Extra(std::size_t i_Param) { return i_Param == 2 ? ":" + k_Error.ToString() : ""; }
};

// Same interface as BannerKind, but the failure event is the last of the four, so its error
// belongs to position 3.
struct InterstitialKind {
    using Set = InterstitialEvents;
    static constexpr std::array<const char*, 4> k_Params{"shown", "open", "close", "shown-fail"};
    static void Reset(Set& io_Set, const Set& i_Global, Lines& o_Lines, const std::string& i_Who,
                      const std::string& i_Placement) {
        io_Set.ResetCallbacks(i_Global, Recorder(o_Lines, i_Who + "shown"), Recorder(o_Lines, i_Who + "open"),
                              Recorder(o_Lines, i_Who + "close"), Recorder(o_Lines, i_Who + "shown-fail"), i_Placement);
    }
    static void ResetWithoutCallbacks(Set& io_Set, const Set& i_Global, const std::string& i_Placement) {
        io_Set.ResetCallbacks(i_Global, {}, {}, {}, {}, i_Placement);
    }
    static void Listen(Set& io_Set, Lines& o_Lines, const std::string& i_Who) {
        io_Set.ShownEvent.Subscribe(Recorder(o_Lines, i_Who + "shown"));
        io_Set.OpenEvent.Subscribe(Recorder(o_Lines, i_Who + "open"));
        io_Set.CloseEvent.Subscribe(Recorder(o_Lines, i_Who + "close"));
        io_Set.ShownFailEvent.Subscribe(Recorder(o_Lines, i_Who + "shown-fail"));
    }
    static void RaiseAll(Set& io_Set) {
        io_Set.OnShownSuccess();
        io_Set.OnOpened();
        io_Set.OnClosed();
        io_Set.OnShownFailed(k_Error);
    }
    static std::array<std::size_t, 4> Counts(const Set& i_Set) {
        return {i_Set.ShownEvent.Count(), i_Set.OpenEvent.Count(), i_Set.CloseEvent.Count(),
                i_Set.ShownFailEvent.Count()};
    }
    static std::string Extra(std::size_t i_Param) { return i_Param == 3 ? ":" + k_Error.ToString() : ""; }
};

// The one kind with two events that carry an extra value: "close" at position 2 has a bool and
// "fail" at position 3 has the error.
struct RewardVideoKind {
    using Set = RewardVideoEvents;
    static constexpr std::array<const char*, 4> k_Params{"success", "open", "close", "fail"};
    static void Reset(Set& io_Set, const Set& i_Global, Lines& o_Lines, const std::string& i_Who,
                      const std::string& i_Placement) {
        io_Set.ResetCallbacks(i_Global, Recorder(o_Lines, i_Who + "success"), Recorder(o_Lines, i_Who + "open"),
                              Recorder(o_Lines, i_Who + "close"), Recorder(o_Lines, i_Who + "fail"), i_Placement);
    }
    static void ResetWithoutCallbacks(Set& io_Set, const Set& i_Global, const std::string& i_Placement) {
        io_Set.ResetCallbacks(i_Global, {}, {}, {}, {}, i_Placement);
    }
    static void Listen(Set& io_Set, Lines& o_Lines, const std::string& i_Who) {
        io_Set.SuccessEvent.Subscribe(Recorder(o_Lines, i_Who + "success"));
        io_Set.OpenEvent.Subscribe(Recorder(o_Lines, i_Who + "open"));
        io_Set.CloseEvent.Subscribe(Recorder(o_Lines, i_Who + "close"));
        io_Set.FailEvent.Subscribe(Recorder(o_Lines, i_Who + "fail"));
    }
    static void RaiseAll(Set& io_Set) {
        io_Set.OnSuccess();
        io_Set.OnOpened();
        // The value passed here must agree with the ":true" that Extra() returns for position 2.
        io_Set.OnClosed(true);
        io_Set.OnFailed(k_Error);
    }
    static std::array<std::size_t, 4> Counts(const Set& i_Set) {
        return {i_Set.SuccessEvent.Count(), i_Set.OpenEvent.Count(), i_Set.CloseEvent.Count(),
                i_Set.FailEvent.Count()};
    }
    static std::string Extra(std::size_t i_Param) {
        return i_Param == 2 ? ":true" : i_Param == 3 ? ":" + k_Error.ToString() : "";
    }
};

// Holds a global set and a request set for each typed test. The recorded lines are declared before
// both sets and so destroyed after them, which keeps the recorders' references valid for as long
// as the sets exist.
template <class Kind>
class CallbackSetTest : public ::testing::Test {
protected:
    using Set = typename Kind::Set;

    // What RaiseAll records: for each parameter in order, the line of each listener group in order.
    static Lines Expected(const std::vector<std::string>& i_Who, const std::string& i_Placement) {
        // Events form the outer loop because RaiseAll() finishes one event's list before it starts
        // the next. For banners, {"G.", "R."} and "Shield" begin with "G.shown:Shield",
        // "R.shown:Shield", "G.hidden:Shield".
        Lines lines;
        for (std::size_t p = 0; p < Kind::k_Params.size(); ++p)
            for (const std::string& who : i_Who) lines.push_back(who + Kind::k_Params[p] + ":" + i_Placement + Kind::Extra(p));
        return lines;
    }
    Lines Raise(Set& io_Set) {
        // Clearing first means that a result holds the lines of this raise alone, even when a test
        // raises several times.
        lines.clear();
        Kind::RaiseAll(io_Set);
        return lines;
    }

    Lines lines;
    Set global;
    Set request;
};

using Kinds = ::testing::Types<BannerKind, InterstitialKind, RewardVideoKind>;
// Each TYPED_TEST below runs once per Kind. The fixture is a dependent base class there, so its
// members need this-> to be found.
TYPED_TEST_SUITE(CallbackSetTest, Kinds);

// The prefixes show where a line came from: G1 and G2 are global listeners in the order they were
// added, and R is the requester. Swapped callback parameters would put a name under the wrong
// event and break the comparison.
TYPED_TEST(CallbackSetTest, ResetPutsGlobalListenersFirstAndEachCallbackOnItsOwnList) {
    TypeParam::Listen(this->global, this->lines, "G1.");
    TypeParam::Listen(this->global, this->lines, "G2.");
    TypeParam::Reset(this->request, this->global, this->lines, "R.", "Shield");
    EXPECT_EQ(this->Raise(this->request), this->Expected({"G1.", "G2.", "R."}, "Shield"));
    // The requester's callbacks were added to the set's copy only, not to the global lists.
    EXPECT_EQ(this->Raise(this->global), this->Expected({"G1.", "G2."}, "None"));
}

TYPED_TEST(CallbackSetTest, ResetWithoutCallbacksLeavesExactlyTheGlobalListenersAndDropsTheLastRequest) {
    TypeParam::Listen(this->global, this->lines, "G.");
    TypeParam::Reset(this->request, this->global, this->lines, "First.", "Revive");
    TypeParam::ResetWithoutCallbacks(this->request, this->global, "None");
    // One listener per list: the copied global one. The "First." callbacks are gone, and the empty
    // handlers were not stored as entries.
    EXPECT_EQ(TypeParam::Counts(this->request), (std::array<std::size_t, 4>{1, 1, 1, 1}));
    // The placement is still "Revive", because the reset above passed "None", which does not
    // overwrite it.
    EXPECT_EQ(this->Raise(this->request), this->Expected({"G."}, "Revive"));

    // A further request replaces the listeners again, so "Second." follows a single "G." and
    // nothing has piled up.
    TypeParam::Reset(this->request, this->global, this->lines, "Second.", "None");
    EXPECT_EQ(this->Raise(this->request), this->Expected({"G.", "Second."}, "Revive"));
}

TYPED_TEST(CallbackSetTest, PlacementNoneKeepsThePreviousPlacement) {
    // Each pair is the placement given and the one expected afterwards. The rows run on the same
    // set, so each result depends on the rows before it: "None" after "Shield" still reads
    // "Shield".
    const std::vector<std::pair<std::string, std::string>> steps{
        {"None", "None"}, {"Shield", "Shield"}, {"None", "Shield"}, {"Revive", "Revive"}, {"None", "Revive"}};
    for (const auto& [given, kept] : steps) {
        TypeParam::ResetWithoutCallbacks(this->request, this->global, given);
        EXPECT_EQ(this->request.PlacementId, kept) << "after a reset with " << given;
    }
}

// The copy is taken at the reset. "Late." joins the global lists afterwards and must not appear
// when the request is raised.
TYPED_TEST(CallbackSetTest, ResetCopiesTheGlobalListsAsTheyAreAtThatMoment) {
    TypeParam::Listen(this->global, this->lines, "Early.");
    TypeParam::ResetWithoutCallbacks(this->request, this->global, "Shield");
    TypeParam::Listen(this->global, this->lines, "Late.");
    EXPECT_EQ(this->Raise(this->request), this->Expected({"Early."}, "Shield"));
}

TYPED_TEST(CallbackSetTest, InjectAppendsOrReplacesTheListenersAndKeepsThePlacement) {
    TypeParam::Listen(this->global, this->lines, "G.");
    // Resetting from an empty temporary set leaves only the "Own." callbacks, so what the
    // injections below add is plain to see.
    TypeParam::Reset(this->request, typename TypeParam::Set(), this->lines, "Own.", "Shield");

    // With the second argument left out, the global listeners are appended after those already
    // present.
    this->request.InjectCallBacks(this->global);
    EXPECT_EQ(this->Raise(this->request), this->Expected({"Own.", "G."}, "Shield"));

    // Passing false discards the present listeners first, so both "Own." and the "G." appended
    // above give way to one new "G.".
    this->request.InjectCallBacks(this->global, false);
    EXPECT_EQ(this->Raise(this->request), this->Expected({"G."}, "Shield"));
    EXPECT_EQ(this->request.PlacementId, "Shield");
}

// Covers injection with no reset before it: both global listeners arrive in order, and the
// placement is the initial "None".
TYPED_TEST(CallbackSetTest, InjectIntoAFreshSetReachesEveryGlobalListenerWithPlacementNone) {
    TypeParam::Listen(this->global, this->lines, "G1.");
    TypeParam::Listen(this->global, this->lines, "G2.");
    typename TypeParam::Set fresh;
    fresh.InjectCallBacks(this->global, true);
    EXPECT_EQ(this->Raise(fresh), this->Expected({"G1.", "G2."}, "None"));
}

TYPED_TEST(CallbackSetTest, AFreshSetIsEmptyAndRaisingItDoesNothing) {
    typename TypeParam::Set fresh;
    EXPECT_EQ(fresh.PlacementId, "None");
    // The counts are checked as well as the raise, since an empty handler left in a list would
    // record no line.
    EXPECT_EQ(TypeParam::Counts(fresh), (std::array<std::size_t, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(this->Raise(fresh).empty());
}

TEST(RewardVideoEventsTest, AHandlerThatStartsANewRequestMidRaiseDoesNotChangeThePlacementOfThatRaise) {
    // A success callback that at once asks for another video: the reset replaces PlacementId and the
    // lists while the old list is being raised. The rest of this raise keeps its placement (and
    // does not read a string that the reset has freed); the next raise uses the new request.
    RewardVideoEvents global;
    RewardVideoEvents request;
    Lines lines;
    global.SuccessEvent.Subscribe([&](const std::string& i_Placement) {
        lines.push_back("G:" + i_Placement);
        // Only the first raise passes "Revive", so the reset happens once; the second raise brings
        // the long placement and starts no further request.
        if (i_Placement == "Revive")
            request.ResetCallbacks(global, Recorder(lines, "Next"), {}, {}, {},
                                   "A placement long enough to need its own storage on the heap");
    });
    request.ResetCallbacks(global, Recorder(lines, "First"), {}, {}, {}, "Revive");
    // The first raise records "G:Revive" and then "First:Revive", although the lists were replaced
    // in between. The second one reaches "Next" with the new placement.
    request.OnSuccess();
    request.OnSuccess();
    const std::string next = "A placement long enough to need its own storage on the heap";
    EXPECT_EQ(lines, (Lines{"G:Revive", "First:Revive", "G:" + next, "Next:" + next}));
}

TEST(AdCallbackTest, RemovalByTokenOrMemberTakesTheLastCopyAndEmptyHandlersAddNothing) {
    // A plain object with a member handler, used to check subscription and removal by object and
    // method instead of by token.
    struct Listener {
        Lines* Out;
        void Heard(const std::string& i_Placement) { Out->push_back("member:" + i_Placement); }
    };
    Lines lines;
    Listener listener{&lines};
    AdCallback<const std::string&> source;
    const auto token = source.Subscribe(Recorder(lines, "token"));
    source.Subscribe(&listener, &Listener::Heard);
    // An empty handler is refused and reported with k_NoToken; the raises below record nothing for
    // it.
    EXPECT_EQ(source.Subscribe({}), AdCallback<const std::string&>::k_NoToken);

    AdCallback<const std::string&> copy;
    // Two appends give four entries: token, member, token, member. The removals below take one of
    // each kind and leave one pair. A token issued by the source also identifies its entry in a
    // copy.
    copy.AppendFrom(source);
    copy.AppendFrom(source);
    copy.Unsubscribe(token);
    copy.Unsubscribe(&listener, &Listener::Heard);
    copy.Raise("x");
    EXPECT_EQ(lines, (Lines{"token:x", "member:x"})); // the first copy stays whole
    lines.clear();
    // Raising the source shows that removals from the copy did not reach back into it.
    source.Raise("y");
    EXPECT_EQ(lines, (Lines{"token:y", "member:y"})); // the source is untouched
}

TEST(AdCallbackTest, ConcurrentAdditionsAreNeverLost) {
    AdCallback<const std::string&> list;
    AdCallback<const std::string&> other;
    std::atomic<int> calls{0};
    other.Subscribe([&](const std::string&) { ++calls; });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // Each thread adds 200 handlers and appends the one-entry list at i = 0, 50, 100 and
            // 150, which makes 204 entries per thread and 816 for the four.
            for (int i = 0; i < 200; ++i) {
                list.Subscribe([&](const std::string&) { ++calls; });
                if (i % 50 == 0) list.AppendFrom(other);
            }
        });
    // All threads must finish before the count is read, or additions still under way would be
    // missed.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(list.Count(), 4u * 204u);
    list.Raise("p");
    // Nothing is raised before this point, so 816 calls mean that the stored entries each ran
    // once.
    EXPECT_EQ(calls.load(), 4 * 204);
}

// Both code getters return the same number, and ToString() joins code and description with " : ",
// the form that the recorders' failure lines rely on.
TEST(IAdNetworkErrorTest, CodeDescriptionAndText) {
    const IAdNetworkError error(100, "banner_unit");
    EXPECT_EQ(error.getErrorCode(), 100);
    EXPECT_EQ(error.getCode(), 100);
    EXPECT_EQ(error.getDescription(), "banner_unit");
    EXPECT_EQ(error.ToString(), "100 : banner_unit");
    EXPECT_EQ(IAdNetworkError(-3, "").ToString(), "-3 : ");
}

} // namespace
