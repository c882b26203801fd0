/*
 * Builds tweens from small getter and setter callbacks, keeps them in two lists and steps them by
 * the time the caller passes in. A maker puts its tween in m_Fresh, where it can still be handed
 * to a sequence. The next Advance or AdvanceFixed moves the active ones left there into m_Running,
 * steps the tweens of its kinds and then sweeps out the inactive ones. Kills and queries by target
 * or id share two walkers that test both lists. Callbacks can make and kill tweens during the
 * steps because m_Running gains entries only before them and loses entries only after.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/PunchTween.h"
#include "engine/tween/ShakeTween.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLabel.h"
#include "engine/ui/UiRect.h"

namespace engine {

// The allocator stored with each tween's block shares this pool, so a block released after the
// manager is gone still finds its free lists.
TweenManager::TweenManager() : m_Pool(std::make_shared<TweenPool>()) {}
TweenManager::~TweenManager() = default;

// One allocation holds the tween and its reference counts, and their joint size picks the pool's
// size class. A weak reference such as a TweenHandle keeps that whole block from going back to the
// pool, even after the tween itself has been destroyed.
template <class T, class... A>
std::shared_ptr<T> TweenManager::Make(A&&... i_Args) {
    return std::allocate_shared<T>(TweenAllocator<T>(m_Pool), std::forward<A>(i_Args)...);
}

// The returned reference stays good while m_Fresh grows, since the list relocates shared pointers
// and not the tweens they own.
template <class T>
T& TweenManager::Add(std::shared_ptr<T> i_Tween) {
    // Taken before the move below, which leaves i_Tween empty.
    T& tween = *i_Tween;
    m_Fresh.push_back(std::move(i_Tween));
    return tween;
}

// The pattern of the makers below: the callbacks hold a raw pointer and run long after this call
// returns, so SetTarget must follow to tie the tween to the object's lifetime. The start value is
// not read here; ValueTween calls the getter in Begin.
Tween& TweenManager::Move(SceneObject& i_Object, Vec3 i_Position, float i_Duration) {
    SceneObject* o = &i_Object;
    return Add(Make<ValueTween<Vec3>>([o] { return o->Position(); },
                                                  [o](Vec3 v) { o->SetPosition(v); }, i_Position, i_Duration))
        .SetTarget(i_Object);
}

Tween& TweenManager::MoveY(SceneObject& i_Object, float i_Y, float i_Duration) {
    SceneObject* o = &i_Object;
    return Add(Make<ValueTween<float>>([o] { return o->Position().y; },
                                                   [o](float y) {
                                                       // Reads the position afresh for each write, so x and
                                                       // z set by other code since the last step are kept.
                                                       Vec3 p = o->Position();
                                                       p.y = y;
                                                       o->SetPosition(p);
                                                   },
                                                   i_Y, i_Duration))
        .SetTarget(i_Object);
}

Tween& TweenManager::LocalMove(SceneObject& i_Object, Vec3 i_Position, float i_Duration) {
    SceneObject* o = &i_Object;
    return Add(Make<ValueTween<Vec3>>([o] { return o->LocalPosition(); },
                                                  [o](Vec3 v) { o->SetLocalPosition(v); }, i_Position, i_Duration))
        .SetTarget(i_Object);
}

Tween& TweenManager::LocalMoveY(SceneObject& i_Object, float i_Y, float i_Duration) {
    SceneObject* o = &i_Object;
    return Add(Make<ValueTween<float>>([o] { return o->LocalPosition().y; },
                                                   [o](float y) {
                                                       // Only y is replaced, as in MoveY but in local
                                                       // space. A LocalMove running on the same object
                                                       // writes y too, and the one stepped later wins.
                                                       Vec3 p = o->LocalPosition();
                                                       p.y = y;
                                                       o->SetLocalPosition(p);
                                                   },
                                                   i_Y, i_Duration))
        .SetTarget(i_Object);
}

// The callbacks trade quaternions; the Euler target and the mode go to RotateTween unchanged.
Tween& TweenManager::Rotate(SceneObject& i_Object, Vec3 i_Degrees, float i_Duration, RotateMode i_Mode) {
    SceneObject* o = &i_Object;
    return Add(Make<RotateTween>([o] { return o->Rotation(); }, [o](Quat q) { o->SetRotation(q); },
                                             i_Degrees, i_Duration, i_Mode))
        .SetTarget(i_Object);
}

Tween& TweenManager::LocalRotate(SceneObject& i_Object, Vec3 i_Degrees, float i_Duration, RotateMode i_Mode) {
    SceneObject* o = &i_Object;
    return Add(Make<RotateTween>([o] { return o->LocalRotation(); },
                                             [o](Quat q) { o->SetLocalRotation(q); }, i_Degrees, i_Duration, i_Mode))
        .SetTarget(i_Object);
}

Tween& TweenManager::Scale(SceneObject& i_Object, Vec3 i_Scale, float i_Duration) {
    SceneObject* o = &i_Object;
    return Add(Make<ValueTween<Vec3>>([o] { return o->LocalScale(); },
                                                  [o](Vec3 v) { o->SetLocalScale(v); }, i_Scale, i_Duration))
        .SetTarget(i_Object);
}

// Sets one number on the three axes instead of multiplying: a scale of {1, 2, 1} with i_Scale 3
// ends at {3, 3, 3}, or at {4, 5, 4} if the tween is made relative.
Tween& TweenManager::Scale(SceneObject& i_Object, float i_Scale, float i_Duration) {
    return Scale(i_Object, Vec3{i_Scale, i_Scale, i_Scale}, i_Duration);
}

// Each write replaces the whole local scale, so a Scale tween running on the same object competes
// with this one.
Tween& TweenManager::PunchScale(SceneObject& i_Object, Vec3 i_Punch, float i_Duration, int i_Vibrato,
                                float i_Elasticity) {
    SceneObject* o = &i_Object;
    return Add(Make<PunchTween>([o] { return o->LocalScale(); }, [o](Vec3 v) { o->SetLocalScale(v); },
                                            i_Punch, i_Duration, i_Vibrato, i_Elasticity))
        .SetTarget(i_Object);
}

// Reads and writes the local position, which leaves the motion of a parent alone. Mind the
// argument order: ShakeTween takes the duration before the strength, while PunchTween takes the
// punch first.
Tween& TweenManager::ShakePosition(SceneObject& i_Object, float i_Duration, Vec3 i_Strength, int i_Vibrato,
                                   float i_Randomness, bool i_FadeOut) {
    SceneObject* o = &i_Object;
    return Add(Make<ShakeTween>([o] { return o->LocalPosition(); },
                                            [o](Vec3 v) { o->SetLocalPosition(v); }, i_Duration, i_Strength,
                                            i_Vibrato, i_Randomness, i_FadeOut))
        .SetTarget(i_Object);
}

// Uses the same ShakeTween as ShakePosition, fed with Euler angles, so each part of i_Strength
// applies to one angle and not to a distance.
Tween& TweenManager::ShakeRotation(SceneObject& i_Object, float i_Duration, Vec3 i_Strength, int i_Vibrato,
                                   float i_Randomness, bool i_FadeOut) {
    SceneObject* o = &i_Object;
    return Add(Make<ShakeTween>([o] { return o->LocalEulerAngles(); },
                                            [o](Vec3 v) { o->SetLocalEulerAngles(v); }, i_Duration, i_Strength,
                                            i_Vibrato, i_Randomness, i_FadeOut))
        .SetTarget(i_Object);
}

Tween& TweenManager::Fill(UiImage& i_Image, float i_Fill, float i_Duration) {
    UiImage* image = &i_Image;
    return Add(Make<ValueTween<float>>([image] { return image->FillAmount(); },
                                                   [image](float f) { image->SetFillAmount(f); }, i_Fill, i_Duration))
        .SetTarget(i_Image);
}

// Mixes all four channels, alpha included. With a Fade running on the same image both write alpha,
// and the one stepped later wins.
Tween& TweenManager::Tint(UiImage& i_Image, Color i_Color, float i_Duration) {
    UiImage* image = &i_Image;
    return Add(Make<ValueTween<Color>>([image] { return image->Color(); },
                                                   [image](Color c) { image->SetColor(c); }, i_Color, i_Duration))
        .SetTarget(i_Image);
}

Tween& TweenManager::Tint(UiLabel& i_Label, Color i_Color, float i_Duration) {
    UiLabel* label = &i_Label;
    return Add(Make<ValueTween<Color>>([label] { return label->Color(); },
                                                   [label](Color c) { label->SetColor(c); }, i_Color, i_Duration))
        .SetTarget(i_Label);
}

Tween& TweenManager::Fade(UiImage& i_Image, float i_Alpha, float i_Duration) {
    UiImage* image = &i_Image;
    return Add(Make<ValueTween<float>>([image] { return image->Color().a; },
                                                   [image](float a) {
                                                       // Reads the colour back at write time, so red, green
                                                       // and blue set since the last step survive.
                                                       Color c = image->Color();
                                                       c.a = a;
                                                       image->SetColor(c);
                                                   },
                                                   i_Alpha, i_Duration))
        .SetTarget(i_Image);
}

Tween& TweenManager::Fade(UiLabel& i_Label, float i_Alpha, float i_Duration) {
    UiLabel* label = &i_Label;
    return Add(Make<ValueTween<float>>([label] { return label->Color().a; },
                                                   [label](float a) {
                                                       Color c = label->Color();
                                                       c.a = a;
                                                       label->SetColor(c);
                                                   },
                                                   i_Alpha, i_Duration))
        .SetTarget(i_Label);
}

Tween& TweenManager::AnchorPos(UiRect& i_Rect, Vec2 i_Position, float i_Duration) {
    UiRect* rect = &i_Rect;
    return Add(Make<ValueTween<Vec2>>([rect] { return rect->AnchoredPosition(); },
                                                  [rect](Vec2 p) { rect->SetAnchoredPosition(p); }, i_Position,
                                                  i_Duration))
        .SetTarget(i_Rect);
}

Tween& TweenManager::AnchorPosX(UiRect& i_Rect, float i_X, float i_Duration) {
    UiRect* rect = &i_Rect;
    return Add(Make<ValueTween<float>>([rect] { return rect->AnchoredPosition().x; },
                                                   [rect](float x) {
                                                       // Takes y from the rect at each write, so something
                                                       // else can move y while this tween runs.
                                                       rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
                                                   },
                                                   i_X, i_Duration))
        .SetTarget(i_Rect);
}

Tween& TweenManager::AnchorPos3D(UiRect& i_Rect, Vec3 i_Position, float i_Duration) {
    UiRect* rect = &i_Rect;
    return Add(Make<ValueTween<Vec3>>(
                   [rect] {
                       const Vec2 p = rect->AnchoredPosition();
                       return Vec3{p.x, p.y, rect->Object().LocalPosition().z};
                   },
                   [rect](Vec3 p) {
                       rect->SetAnchoredPosition({p.x, p.y});
                       // Read after the anchored position is set, so whatever that call did to
                       // local x and y is kept and only z is replaced. Reading it earlier would
                       // write old values back.
                       Vec3 local = rect->Object().LocalPosition();
                       local.z = p.z;
                       rect->Object().SetLocalPosition(local);
                   },
                   i_Position, i_Duration))
        .SetTarget(i_Rect);
}

Tween& TweenManager::AnchorMin(UiRect& i_Rect, Vec2 i_Anchor, float i_Duration) {
    UiRect* rect = &i_Rect;
    return Add(Make<ValueTween<Vec2>>([rect] { return rect->AnchorMin(); },
                                                  [rect](Vec2 a) { rect->SetAnchorMin(a); }, i_Anchor, i_Duration))
        .SetTarget(i_Rect);
}

Tween& TweenManager::AnchorMax(UiRect& i_Rect, Vec2 i_Anchor, float i_Duration) {
    UiRect* rect = &i_Rect;
    return Add(Make<ValueTween<Vec2>>([rect] { return rect->AnchorMax(); },
                                                  [rect](Vec2 a) { rect->SetAnchorMax(a); }, i_Anchor, i_Duration))
        .SetTarget(i_Rect);
}

// No target is bound in the To overloads, so Kill(target) does not find these tweens by default.
// The caller must keep what the callbacks capture alive for as long as the tween runs, or bind a
// target with SetTarget.
Tween& TweenManager::To(std::function<float()> i_Get, std::function<void(float)> i_Set, float i_End,
                        float i_Duration) {
    return Add(Make<ValueTween<float>>(std::move(i_Get), std::move(i_Set), i_End, i_Duration));
}

Tween& TweenManager::To(std::function<Vec2()> i_Get, std::function<void(Vec2)> i_Set, Vec2 i_End, float i_Duration) {
    return Add(Make<ValueTween<Vec2>>(std::move(i_Get), std::move(i_Set), i_End, i_Duration));
}

Tween& TweenManager::To(std::function<Vec3()> i_Get, std::function<void(Vec3)> i_Set, Vec3 i_End, float i_Duration) {
    return Add(Make<ValueTween<Vec3>>(std::move(i_Get), std::move(i_Set), i_End, i_Duration));
}

Tween& TweenManager::To(std::function<Color()> i_Get, std::function<void(Color)> i_Set, Color i_End,
                        float i_Duration) {
    return Add(Make<ValueTween<Color>>(std::move(i_Get), std::move(i_Set), i_End, i_Duration));
}

// The sequence is itself a fresh tween, so it is listed, killed and advanced like the others. It
// receives the manager because TakeFresh, which it needs to adopt tweens, is private to the
// manager and its friend.
Sequence& TweenManager::CreateSequence() { return Add(Make<Sequence>(*this)); }

// Finds the tween by address and moves ownership to the caller, so the manager no longer steps,
// counts or kills it directly. Throws if it is not in m_Fresh or no longer active. Any Advance or
// AdvanceFixed empties m_Fresh, so a tween must be placed before the next of either, whatever its
// update kind.
std::shared_ptr<Tween> TweenManager::TakeFresh(Tween& i_Tween) {
    for (auto& slot : m_Fresh) {
        if (slot.get() == &i_Tween && slot->m_State == Tween::State::Active) {
            std::shared_ptr<Tween> taken = std::move(slot);
            // The slot is left empty, not erased, so that a KillWhere walking m_Fresh by index
            // does not skip an entry.
            slot = nullptr;
            return taken;
        }
    }
    throw std::invalid_argument(
        "Sequence: only a tween just made by the same manager, not yet advanced nor placed, can be added");
}

// Walks m_Running before m_Fresh, which gives creation order because fresh tweens are newer than
// running ones. Nothing is removed here: killed tweens stay listed until Sweep or TakeInFresh
// drops them.
int TweenManager::KillWhere(const std::function<bool(const Tween&)>& i_Match, bool i_Complete) {
    int killed = 0;
    const auto visit = [&](const std::vector<std::shared_ptr<Tween>>& i_List) {
        // Callbacks may add fresh tweens (and so grow the list) while it is walked; those stay.
        const std::size_t count = i_List.size();
        for (std::size_t i = 0; i < count; ++i) {
            // A copy, not a reference: a callback run by Kill may grow the vector and move its
            // storage, and the copy also keeps the tween alive until its Kill returns.
            const std::shared_ptr<Tween> tween = i_List[i];
            // Skipping inactive tweens keeps one killed earlier, but not yet swept, from being
            // counted again. The null test covers slots emptied by TakeFresh.
            if (!tween || !tween->IsActive() || !i_Match(*tween)) continue;
            tween->Kill(i_Complete);
            ++killed;
        }
    };
    visit(m_Running);
    visit(m_Fresh);
    return killed;
}

// Stops at the first match. The IsActive test matters because ended tweens remain in the lists
// until the next sweep.
bool TweenManager::AnyWhere(const std::function<bool(const Tween&)>& i_Match) const {
    const auto found = [&](const std::vector<std::shared_ptr<Tween>>& i_List) {
        return std::any_of(i_List.begin(), i_List.end(),
                           [&](const std::shared_ptr<Tween>& t) { return t && t->IsActive() && i_Match(*t); });
    };
    return found(m_Running) || found(m_Fresh);
}

// The target's address serves only as a key for IsBoundTo.
int TweenManager::Kill(const SceneObject& i_Target, bool i_Complete) {
    const void* key = &i_Target;
    return KillWhere([key](const Tween& t) { return t.IsBoundTo(key); }, i_Complete);
}

int TweenManager::Kill(const Component& i_Target, bool i_Complete) {
    const void* key = &i_Target;
    return KillWhere([key](const Tween& t) { return t.IsBoundTo(key); }, i_Complete);
}

// The id is optional, and a tween without one equals no number, so KillById(0) leaves tweens with
// no id alone.
int TweenManager::KillById(int i_Id, bool i_Complete) {
    return KillWhere([i_Id](const Tween& t) { return t.m_Id == i_Id; }, i_Complete);
}

int TweenManager::KillAll(bool i_Complete) {
    return KillWhere([](const Tween&) { return true; }, i_Complete);
}

// With ids 3 and 7 listed, a tween with id 3 stays, while one with id 5 and one with no id are
// killed. An empty list kills them all. The ids are read only during the call, so the span need
// not outlive it.
int TweenManager::KillAllExcept(std::span<const int> i_Ids) {
    return KillWhere(
        [i_Ids](const Tween& t) {
            // The test for a missing id comes first because the second half dereferences it.
            return !t.m_Id || std::find(i_Ids.begin(), i_Ids.end(), *t.m_Id) == i_Ids.end();
        },
        false);
}

// Lets callers write KillAllExcept({3, 7}). The braced list lives until the caller's full
// expression ends, which covers the whole walk.
int TweenManager::KillAllExcept(std::initializer_list<int> i_Ids) {
    return KillAllExcept(std::span<const int>(i_Ids.begin(), i_Ids.size()));
}

bool TweenManager::IsTweening(const SceneObject& i_Target) const {
    const void* key = &i_Target;
    return AnyWhere([key](const Tween& t) { return t.IsBoundTo(key); });
}

bool TweenManager::IsTweening(const Component& i_Target) const {
    const void* key = &i_Target;
    return AnyWhere([key](const Tween& t) { return t.IsBoundTo(key); });
}

bool TweenManager::IsTweeningId(int i_Id) const {
    return AnyWhere([i_Id](const Tween& t) { return t.m_Id == i_Id; });
}

// Fresh tweens count before their first step. Tweens handed to a sequence do not: a sequence
// holding three counts as one.
std::size_t TweenManager::ActiveCount() const {
    const auto count = [](const std::vector<std::shared_ptr<Tween>>& i_List) {
        return std::count_if(i_List.begin(), i_List.end(),
                             [](const std::shared_ptr<Tween>& t) { return t && t->IsActive(); });
    };
    return static_cast<std::size_t>(count(m_Running) + count(m_Fresh));
}

// Fresh tweens are taken in once, before both passes, so a tween made by a Normal callback does
// not move in the Late pass of the same frame. With a game delta of 0 and a real delta of 0.02,
// real-time tweens still move by 0.02.
void TweenManager::Advance(float i_GameDelta, float i_RealDelta) {
    TakeInFresh();
    AdvanceKind(TweenUpdate::Normal, i_GameDelta, i_RealDelta);
    AdvanceKind(TweenUpdate::Late, i_GameDelta, i_RealDelta);
    Sweep();
}

// Takes in fresh tweens of every kind, though it steps only the Fixed ones; Normal and Late tweens
// then wait in m_Running for Advance.
void TweenManager::AdvanceFixed(float i_GameStep, float i_RealStep) {
    TakeInFresh();
    AdvanceKind(TweenUpdate::Fixed, i_GameStep, i_RealStep);
    Sweep();
}

// Tweens killed before their first step and slots emptied by TakeFresh are dropped here. As a
// result m_Running holds no null entries, which AdvanceKind and Sweep rely on.
void TweenManager::TakeInFresh() {
    for (auto& tween : m_Fresh)
        if (tween && tween->IsActive()) m_Running.push_back(std::move(tween));
    m_Fresh.clear();
}

// Callers take the fresh tweens in first and sweep afterwards. A callback must not call Advance or
// AdvanceFixed, since their Sweep would shorten m_Running under this loop.
void TweenManager::AdvanceKind(TweenUpdate i_Kind, float i_GameDelta, float i_RealDelta) {
    // Only the tweens running when the advance began; new ones wait in m_Fresh.
    const std::size_t count = m_Running.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *m_Running[i];
        // The state is checked at each tween's turn, so one killed by an earlier callback in the
        // same pass is not stepped.
        if (tween.m_Update != i_Kind || tween.m_State != Tween::State::Active || tween.m_Paused) continue;
        tween.Step(tween.m_RealTime ? i_RealDelta : i_GameDelta);
    }
}

// Keeps the order of the tweens that stay, on which the creation order of later kills depends.
void TweenManager::Sweep() {
    std::erase_if(m_Running, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

} // namespace engine
