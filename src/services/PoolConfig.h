#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace ZorvikSDKSlim {

// One pool's settings: the template of its copies (or several, picked among at random) and how
// many copies are made up front.
struct PoolConfig {
    bool UseList = false;
    engine::Template Template;
    std::vector<engine::Template> TemplateList;
    int InitialQuantity = 0;
};

// A list of scene objects, held weakly: a destroyed object reads as empty.
struct SceneObjectList {
    std::vector<engine::Ref<engine::SceneObject>> List;

    SceneObjectList() = default;
    explicit SceneObjectList(std::vector<engine::Ref<engine::SceneObject>> i_List) : List(std::move(i_List)) {}
};

} // namespace ZorvikSDKSlim
