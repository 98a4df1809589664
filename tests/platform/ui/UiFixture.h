#pragma once
// A fresh engine with helpers to build small UI trees and to work them with real fingers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/TouchInjector.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace uitest {

using Log = std::vector<std::string>;

class UiFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    Log log;
    core::Engine engine;

    // Widgets still held or focused send their release or end of editing as the scene goes; this
    // happens here, while the listeners' targets in the test fixtures still exist.
    void TearDown() override {
        std::vector<core::GameObject*> roots;
        for (const auto& object : scene().objects())
            if (object && !object->transform().parent()) roots.push_back(object.get());
        for (core::GameObject* root : roots) engine.destroy(root);
    }

    core::Scene& scene() { return engine.activeScene(); }
    void frames(int n = 1) {
        for (int i = 0; i < n; ++i) engine.tick(kFrame);
    }

    // A root canvas; the screen is its reference resolution (1280 x 720) unless a test sets one.
    ui::Canvas* makeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
        core::GameObject* o = ui::RectTransform::createObject(scene(), name);
        auto* canvas = o->addComponent<ui::Canvas>();
        canvas->sortOrder = sortOrder;
        return canvas;
    }
    // An element covering `area` of its parent (units from the parent's lower-left corner).
    core::GameObject* makeRect(const std::string& name, core::GameObject& parent, ui::Rect area) {
        core::GameObject* o = ui::RectTransform::createObject(scene(), name, &parent.transform());
        auto& rt = ui::RectTransform::of(*o);
        rt.setAnchor({0.f, 0.f});
        rt.pivot = {0.f, 0.f};
        rt.anchoredPosition = area.min;
        rt.sizeDelta = area.size;
        return o;
    }
    ui::Image* makeImage(const std::string& name, core::GameObject& parent, ui::Rect area) {
        return makeRect(name, parent, area)->addComponent<ui::Image>();
    }
    // An image with a button that writes its click, press and release to the log.
    ui::Button* makeButton(const std::string& name, core::GameObject& parent, ui::Rect area) {
        core::GameObject* o = makeRect(name, parent, area);
        o->addComponent<ui::Image>();
        auto* button = o->addComponent<ui::Button>();
        button->onClick.addListener([this, name] { log.push_back(name + ".click"); });
        button->onPress.addListener([this, name] { log.push_back(name + ".press"); });
        button->onRelease.addListener([this, name] { log.push_back(name + ".release"); });
        return button;
    }

    // Fingers: each call queues the event and runs the frame that applies it.
    void down(int finger, core::Vec2 at) {
        input::TouchInjector::fingerDown(finger, at);
        frames();
    }
    void move(int finger, core::Vec2 to) {
        input::TouchInjector::fingerMove(finger, to);
        frames();
    }
    void up(int finger) {
        input::TouchInjector::fingerUp(finger);
        frames();
    }
    void tap(int finger, core::Vec2 at) {
        down(finger, at);
        up(finger);
    }
};

}  // namespace uitest
