#pragma once
// What binding references found wrong, one problem per element (an element several components
// need is one problem naming them all), and every name that was required, so a check can walk
// them. The scene builder turns the problems into content errors naming its file.
//
//   core::BindingReport report;
//   core::attach<LevelTaskUIHandler>(built, "TaskPanel", report);
//   for (const core::BindingProblem& p : report.problems()) errors.push_back({file, "", p.text()});
//   // no element 'TaskPanel' (needed by LevelTaskUIHandler)
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct BindingProblem {
    std::string element;
    std::string expectedKind;             // empty: the element is missing
    std::vector<std::string> components;  // who needed it
    std::string text() const;
};

// A name some component needs: the check of every requirement walks these.
struct BindingRequirement {
    std::string element;
    std::string component;
    std::string kind;  // empty: any element will do
};

class BindingReport {
public:
    void require(std::string_view element, std::string_view component, std::string_view kind);
    void missing(std::string_view element, std::string_view component);
    void wrongKind(std::string_view element, std::string_view component, std::string_view expectedKind);

    void merge(const BindingReport& other);

    bool ok() const { return problems_.empty(); }
    const std::vector<BindingProblem>& problems() const { return problems_; }
    const std::vector<BindingRequirement>& requirements() const { return requirements_; }

private:
    void add(std::string_view element, std::string_view component, std::string_view expectedKind);

    std::vector<BindingProblem> problems_;
    std::vector<BindingRequirement> requirements_;
};

}  // namespace core
