/*
 * Builds a dive scene in code and steps it in fixed frames. A test first sets the fields that
 * shape the scene, then calls open(), which loads "Sky" and so runs build() with those values.
 * From there it moves time on with frames, runFor or runUntil and looks objects up by name in the
 * active scene. The diver and helicopter exist only in "Sky", so once the dive has handed over,
 * sceneName() is what a test can still ask.
 */
#pragma once
// A small dive in a real engine: flat ground with a landing pad, a helicopter with its ladder,
// holding point and drop point, the diver with a real body and its four camera targets, the
// sky-dive controls and the scene's panel controller. "GamePlay" and "Gameplay" are registered as
// two distinct scenes so a test sees which one the dive hands over to.
#include <gtest/gtest.h>

#include "mechanics/GroundTarget.h"
#include "mechanics/SkyDiver.h"
#include "mechanics/SkyDiverHelicopter.h"
#include "mechanics/SkyDiverUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/extras/FollowCamera.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "startup/MainController.h"

namespace skydivetest {

using mechanics::SkyDiver;
using States = SkyDiver::States;

// The builder captures this and reads the fields when the scene loads. Changing type,
// cameraTargets, cover or the pad after open() has no effect on the scene already built.
class SkyDiveWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;
    // Separate layers let the diver's masks tell ground, pad and ladder apart. These are layer
    // numbers, and build() turns them into masks with layerBit.
    static constexpr int kGround = 10, kPad = 11, kLadder = 12, kDiver = 13;
    static constexpr float kDropHeight = 30.f;

    core::Engine engine;
    SkyDiver::GamePlayType type = SkyDiver::GamePlayType::OnlyDive;
    // From 0 to 4, since build() uses it to index two arrays of four entries. A smaller number
    // gives the diver fewer camera targets.
    int cameraTargets = 4;
    bool cover = false;
    // Half a metre down with a thickness of 1 puts the pad's top at height 0, level with the
    // ground. A size of 200 reaches 100 each way from the centre; move or shrink the pad to have a
    // dive land beside it.
    core::Vec3 padCenter{0.f, -0.5f, 0.f};
    float padSize = 200.f;

    void SetUp() override {
        // Time and the input axes are static and outlive a test, so they are reset before each
        // one.
        core::Time::reset();
        input::Input::setAxis("Horizontal", 0.f);
        input::Input::setAxis("Vertical", 0.f);
        engine.sceneRegistry().add("Sky", [this](core::Scene& s) { build(s); });
        engine.sceneRegistry().add("GamePlay", [](core::Scene& s) { s.createObject("after landing"); });
        engine.sceneRegistry().add("Gameplay", [](core::Scene& s) { s.createObject("mission"); });
    }
    void open() {
        engine.loadScene("Sky");
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.tick(kFrame);
    }
    // Adding a half rounds to the nearest frame. Half a second is 30 frames, and plain truncation
    // could make it 29 when the division comes out just below 30.
    void runFor(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Runs frames until the diver is in `state` or `limit` seconds have passed.
    bool runUntil(States state, float limit = 60.f) {
        for (float t = 0.f; t < limit; t += kFrame) {
            // Checked before diver(), which has nothing to find once another scene is active.
            if (engine.activeScene().name() != "Sky") return false;
            if (diver().currentState == state) return true;
            frames(1);
        }
        // The loop looks before each tick, so a state reached in the last tick is read here.
        return diver().currentState == state;
    }

    // Inactive objects are included because the controls, panels and parachute start switched off.
    core::GameObject* object(const char* name) { return engine.activeScene().findIncludingInactive(name); }
    bool shown(const char* name) { return object(name) && object(name)->activeInHierarchy(); }
    SkyDiver& diver() { return *object("Diver")->getComponent<SkyDiver>(); }
    mechanics::SkyDiverHelicopter& heli() {
        return *object("Helicopter")->getComponent<mechanics::SkyDiverHelicopter>();
    }
    std::string sceneName() { return engine.activeScene().name(); }

    // Jumps from the helicopter and falls until the parachute control is there.
    void jumpIntoFreeFall() {
        // Calls the diver directly, as the buttons in this scene are bare objects with nothing to
        // click.
        diver().JumpButton();
        ASSERT_TRUE(runUntil(States::FreeFall, 2.f));
    }

private:
    static core::GameObject* box(core::Scene& s, const char* name, core::Vec3 at, core::Vec3 size, int layer) {
        core::GameObject* o = s.createObject(name);
        o->layer = layer;
        o->transform().setPosition(at);
        o->addComponent<physics::BoxCollider>()->setSize(size);
        return o;
    }
    // The position is relative to the parent; with a null parent, as for the drop point, it is a
    // world position.
    static core::GameObject* point(core::Scene& s, const char* name, core::Transform* parent, core::Vec3 at) {
        core::GameObject* o = s.createObject(name, parent);
        o->transform().setLocalPosition(at);
        return o;
    }
    static core::GameObject* hidden(core::Scene& s, const char* name, core::Transform* parent) {
        core::GameObject* o = s.createObject(name, parent);
        o->setActive(false);
        return o;
    }

    void build(core::Scene& s) {
        box(s, "Ground", {0.f, -0.5f, 0.f}, {400.f, 1.f, 400.f}, kGround);
        box(s, "Pad", padCenter, {padSize, 1.f, padSize}, kPad);

        core::GameObject* diverObject = s.createObject("Diver");
        diverObject->layer = kDiver;
        // Stands half a metre short of the ladder, which is at z -19.5. With a capsule radius of
        // 0.3 and a ladder 0.2 deep, about 0.1 is left between them.
        diverObject->transform().setPosition({0.f, 0.f, -20.f});
        auto* capsule = diverObject->addComponent<physics::CapsuleCollider>();
        capsule->setHeight(1.8f);
        capsule->setRadius(0.3f);
        // Half the height of 1.8, which puts the bottom of the capsule at the object's own
        // position, so y 0 means standing on the ground.
        capsule->setCenter({0.f, 0.9f, 0.f});
        auto* body = diverObject->addComponent<physics::RigidBody>();
        body->setDrag(0.5f);
        auto* d = diverObject->addComponent<SkyDiver>();
        d->gamePlayeType = type;
        d->hitLayer = physics::layerBit(kGround);
        d->targetLayer = physics::layerBit(kPad);
        d->heliStairsLayer = physics::layerBit(kLadder);
        d->isTargetCover = cover;
        const char* targetNames[] = {"CamFall", "CamChute", "CamGround", "CamJump"};
        const core::Vec3 targetSpots[] = {{0, 3, -6}, {0, 2, -8}, {0, 1.5f, -4}, {0, 1, -5}};
        for (int i = 0; i < cameraTargets; ++i)
            d->cameraFollowTransform.push_back(point(s, targetNames[i], &diverObject->transform(), targetSpots[i]));
        core::GameObject* chute = point(s, "Parachute", &diverObject->transform(), {0, 3, 0});
        chute->transform().setLocalScale(core::Vec3{2.f});
        chute->setActive(false);
        d->parachuteTransform = chute;
        d->flayerEffect = hidden(s, "SpeedLines", &diverObject->transform());
        // One object goes into both lists, so a test can see it switched on and moved. It has no
        // parent and so does not travel with the diver.
        core::GameObject* nextPhase = hidden(s, "MissionPlayer", nullptr);
        d->ActiveOrDeactiveObjs.push_back(nextPhase);
        d->PostionObjects.push_back(nextPhase);

        core::GameObject* heliObject = s.createObject("Helicopter");
        heliObject->transform().setPosition({0.f, 2.f, -18.f});
        auto* h = heliObject->addComponent<mechanics::SkyDiverHelicopter>();
        h->playerHoldingPoint = point(s, "HoldingPoint", &heliObject->transform(), {0, -1.5f, 0});
        h->cameraPosition = point(s, "HeliCamera", &heliObject->transform(), {0, 2, -10});
        // Placed in world coordinates as a root object first, and made a child of the helicopter
        // afterwards.
        core::GameObject* ladder = box(s, "Ladder", {0.f, 0.5f, -19.5f}, {1.f, 1.6f, 0.2f}, kLadder);
        ladder->transform().setParent(&heliObject->transform());
        h->ladder = ladder;
        // Kept outside the helicopter's hierarchy, because a child would move along with it and
        // could not be reached. It lies 28 above the helicopter's start at height 2.
        core::GameObject* drop = point(s, "DropPoint", nullptr, {0.f, kDropHeight, 0.f});
        h->targetPostion = drop;
        h->wings.push_back({"main", point(s, "Rotor", &heliObject->transform(), {0, 2, 0}), {0.f, 720.f, 0.f}});
        h->doors.push_back({"left", point(s, "Door", &heliObject->transform(), {1, 0, 0}), {0, 90, 0}, {0, 0, 0}});

        s.createObject("FollowCamera")->addComponent<extras::FollowCamera>();

        core::GameObject* uiObject = s.createObject("SkyUI");
        auto* ui = uiObject->addComponent<mechanics::SkyDiverUI>();
        // The controls start hidden, so shown() turns true for one of them only after something
        // has switched it on.
        ui->uiElements.jumpButton = hidden(s, "JumpButton", &uiObject->transform());
        ui->uiElements.parachuteButton = hidden(s, "ParachuteButton", &uiObject->transform());
        ui->uiElements.updownSlider = hidden(s, "DescentSlider", &uiObject->transform());
        for (const char* control : {"Joystick", "Tilt", "Touch"})
            ui->inputControls.push_back(hidden(s, control, &uiObject->transform()));

        core::GameObject* panels = s.createObject("Panels");
        auto* main = panels->addComponent<startup::MainController>();
        main->gameOverObj = hidden(s, "GameOverPanel", &panels->transform());
        main->loadingObj = hidden(s, "LoadingPanel", &panels->transform());

        core::GameObject* coverPoint = s.createObject("Cover");
        // The cover spot is a root object of its own at (3, 0, 3), so a test can move it without
        // moving the component that points to it.
        coverPoint->addComponent<mechanics::GroundTarget>()->target = point(s, "CoverSpot", nullptr, {3, 0, 3});
    }
};

}  // namespace skydivetest
