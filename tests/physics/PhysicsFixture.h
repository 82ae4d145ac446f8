/*
 * Loads a physics scene and drives it with simulated pointer input, so tests can check which
 * objects were pressed or tapped. A world point goes through the main camera to a screen point, is
 * queued as a pointer event, and reaches the probes during the next frame. The probes append to
 * one static journal, which tests drain and compare.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldReader.h"
#include "platform/input/Input.h"
#include "platform/physics/Body.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "tests/support/TestEngine.h"

// A behaviour that writes the presses and taps it gets into a shared journal.
class TapProbe : public platform::BehaviourOf<TapProbe> {
public:
    static constexpr const char* kTypeName = "TapProbe";
    // One journal serves every probe in the process and outlives each test, so entries stay until
    // something clears or takes them.
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }

    std::string tag = "probe";
    std::function<void(TapProbe&)> whenPressed;

    void ReadFields(platform::FieldReader& fields) override { fields.Optional("tag", tag); }
    void OnPress() override {
        // Recorded before the handler runs, so the entry survives a handler that throws or
        // destroys this probe's object.
        Journal().push_back(tag + ":press");
        if (whenPressed) {
            whenPressed(*this);
        }
    }
    void OnTap() override { Journal().push_back(tag + ":tap"); }
};

// An engine on the physics test package (gravity (0, -10) in its settings), with helpers to
// load a scene and to press and tap at world points through the main camera.
class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() { engine->Registry().Register<TapProbe>(); }

    void Load(const std::string& scene) {
        TapProbe::Journal().clear();
        engine->LoadSceneNow(scene);
    }
    platform::SceneObject& Object(const std::string& path) {
        platform::SceneObject* object = engine->FindPath(path);
        if (!object) {
            throw std::runtime_error("no object " + path);
        }
        return *object;
    }
    platform::PhysicsWorld& World() { return platform::PhysicsWorld::Of(*engine); }
    platform::Input& Pointer() { return *engine->System<platform::Input>(); }
    platform::Vec2 ScreenOf(platform::Vec2 world) {
        return platform::Camera::Main(*engine)->WorldToScreen({world.x, world.y, 0});
    }
    void Down(platform::Vec2 world) {
        Pointer().QueuePointer(true, ScreenOf(world));
        // Each event gets its own frame, so a press is handled before its release is queued.
        engine->RunFrames(1);
    }
    void Up(platform::Vec2 world) {
        Pointer().QueuePointer(false, ScreenOf(world));
        engine->RunFrames(1);
    }
    void Tap(platform::Vec2 world) {
        Down(world);
        Up(world);
    }
    // Leaves the journal empty, so each check sees only what happened since the previous one.
    static std::vector<std::string> TakeJournal() { return std::exchange(TapProbe::Journal(), {}); }

    TestEngine engine{{.assets = "tests/data/physics"}};
};
