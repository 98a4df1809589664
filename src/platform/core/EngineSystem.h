#pragma once
// A service that lives as long as the Engine and takes part in the frame: physics, navigation.
// Get one with Engine::system<T>(); it is made on first use with T(Engine&).
namespace core {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Frame step 3, after fixedUpdate() of every behaviour.
    virtual void fixedStep(float /*dt*/) {}
    // Before the objects of an unloading scene are destroyed.
    virtual void beforeSceneUnload(Scene& /*scene*/) {}
};

}  // namespace core
