/*
 * Turns contact events into an active flag, a list of objects and two callbacks. Enter and stay
 * events share Entered, which acts only while the trigger is inactive; exit events act only while
 * it is active.
 */
#include "duel/TriggerCheckBase.h"

#include <algorithm>

namespace ZorvikSDKSlim {

bool TriggerCheckBase::IsChecked(std::string_view i_Tag) const {
    // Tags match by name text, which is the decimal number: an entry of value 3 matches the tag
    // "3". An empty TagsToCheck matches nothing.
    return std::any_of(TagsToCheck.begin(), TagsToCheck.end(), [&](eTags tag) { return eTagsName(tag) == i_Tag; });
}

void TriggerCheckBase::Entered(const engine::ContactInfo& i_Contact) {
    if (IsActive || !IsChecked(i_Contact.OtherTag)) return;
    IsActive = true;
    const bool inside = std::any_of(ObjectsInsideTrigger.begin(), ObjectsInsideTrigger.end(),
                                    [&](const engine::Ref<engine::SceneObject>& o) { return o == i_Contact.Other; });
    if (!inside && i_Contact.Other) ObjectsInsideTrigger.emplace_back(i_Contact.Other);
    if (OnIsActive) OnIsActive();
}

void TriggerCheckBase::OnTriggerEntered(const engine::ContactInfo& i_Contact) { Entered(i_Contact); }

// A stay event can activate too, so after Reset an object still touching switches the trigger on
// again without leaving first.
void TriggerCheckBase::OnTriggerStayed(const engine::ContactInfo& i_Contact) { Entered(i_Contact); }

void TriggerCheckBase::OnTriggerExited(const engine::ContactInfo& i_Contact) {
    if (!IsActive || !IsChecked(i_Contact.OtherTag)) return;
    IsActive = false;
    // An object destroyed meanwhile leaves an empty entry, which goes too.
    std::erase_if(ObjectsInsideTrigger,
                  [&](const engine::Ref<engine::SceneObject>& o) { return !o || o == i_Contact.Other; });
    if (OnIsNotActive) OnIsNotActive();
}

void TriggerCheckBase::Reset() {
    IsActive = false;
    ObjectsInsideTrigger.clear();
}

} // namespace ZorvikSDKSlim
