/*
 * Collects binding requirements and problems, folding repeated problems into one entry. missing(),
 * wrongKind() and merge() all go through add(), which keeps entries unique; requirements are
 * appended as they come, duplicates included.
 */
#include "platform/core/BindingReport.h"

#include <algorithm>

namespace core {

// An empty expectedKind selects the missing-element wording: element Bar needed by A and B reads
// "no element 'Bar' (needed by A, B)".
std::string BindingProblem::text() const {
    std::string who;
    for (const std::string& c : components) who += (who.empty() ? "" : ", ") + c;
    if (expectedKind.empty()) return "no element '" + element + "' (needed by " + who + ")";
    return "element '" + element + "' is not a " + expectedKind + " (needed by " + who + ")";
}

void BindingReport::require(std::string_view element, std::string_view component, std::string_view kind) {
    requirements_.push_back({std::string(element), std::string(component), std::string(kind)});
}

void BindingReport::missing(std::string_view element, std::string_view component) {
    add(element, component, "");
}

void BindingReport::wrongKind(std::string_view element, std::string_view component, std::string_view expectedKind) {
    add(element, component, expectedKind);
}

void BindingReport::merge(const BindingReport& other) {
    requirements_.insert(requirements_.end(), other.requirements_.begin(), other.requirements_.end());
    // Re-added one component at a time, so a problem both reports share ends up as one entry
    // naming each component once.
    for (const BindingProblem& p : other.problems_)
        for (const std::string& component : p.components) add(p.element, component, p.expectedKind);
}

// Element and expected kind together form the key, so one element can have a missing entry and a
// wrong-kind entry side by side. Order of first report is kept.
void BindingReport::add(std::string_view element, std::string_view component, std::string_view expectedKind) {
    auto same = std::find_if(problems_.begin(), problems_.end(), [&](const BindingProblem& p) {
        return p.element == element && p.expectedKind == expectedKind;
    });
    if (same == problems_.end()) {
        problems_.push_back({std::string(element), std::string(expectedKind), {}});
        same = problems_.end() - 1;
    }
    if (std::find(same->components.begin(), same->components.end(), component) == same->components.end())
        same->components.emplace_back(component);
}

}  // namespace core
