/*
 * Turns controller content into a read-only shared table and answers lookups by name. Each load
 * makes a fresh AnimatorControllerReader, which fills the private fields and returns the finished
 * controller in a LoadResult. Lookups give positions in the parameter, layer and state vectors, or
 * -1; parameters go through a table sorted by hash that indexParameters builds beforehand, while
 * layers and states are scanned in order.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>

#include "platform/anim/AnimatorControllerReader.h"

namespace anim {

AnimatorController::LoadResult AnimatorController::parse(std::string_view json, std::string_view source) {
    return AnimatorControllerReader(source).read(json);
}

AnimatorController::LoadResult AnimatorController::loadFile(const std::filesystem::path& file) {
    return AnimatorControllerReader(file.generic_string()).readFile(file);
}

std::shared_ptr<const AnimatorController> AnimatorController::empty() {
    // Built on the first call and then shared: later calls hand out the same object.
    static const std::shared_ptr<const AnimatorController> none = [] {
        auto made = std::make_shared<AnimatorController>();
        made->source_ = "(empty controller)";
        return std::shared_ptr<const AnimatorController>(std::move(made));
    }();
    return none;
}

// Starts from a cleared table, so it can run again; findParameter sees a parameter added or moved
// only after another run.
void AnimatorController::indexParameters() {
    parametersByHash_.clear();
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        parametersByHash_.push_back({ParameterId::hashOf(parameters_[i].name), static_cast<int>(i)});
    std::sort(parametersByHash_.begin(), parametersByHash_.end(),
              [](const HashedParameter& a, const HashedParameter& b) { return a.hash < b.hash; });
}

int AnimatorController::findParameter(ParameterId name) const {
    auto it = std::lower_bound(parametersByHash_.begin(), parametersByHash_.end(), name.hash(),
                               [](const HashedParameter& p, std::uint32_t hash) { return p.hash < hash; });
    // The name settles a shared hash, and a name the controller lacks.
    for (; it != parametersByHash_.end() && it->hash == name.hash(); ++it)
        if (parameters_[it->index].name == name.name()) return it->index;
    return -1;
}

// Needs no index, which lets the reader look for duplicates while parameters_ is still growing.
int AnimatorController::findParameterLinear(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findLayer(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i)
        if (layers_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findStateIn(const Layer& layer, std::string_view name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findState(int layer, std::string_view name) const {
    // Both ends are checked, so a -1 from findLayer can be passed straight in.
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) return -1;
    return findStateIn(layers_[layer], name);
}

}  // namespace anim
