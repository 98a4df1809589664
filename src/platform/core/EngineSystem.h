#pragma once
// A service that lives as long as the Engine and takes part in the frame: physics, navigation.
// Get one with Engine::system<T>(); it is made on first use with T(Engine&). Systems are called in
// the order they were made; a system that needs another first asks for it in its constructor.
namespace core {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Frame start, after the clocks advanced and before any call-back (input devices poll here).
    virtual void frameBegin() {}
    // Frame step 3, after fixedUpdate() of every behaviour.
    virtual void fixedStep(float /*dt*/) {}
    // Before the objects of an unloading scene are destroyed.
    virtual void beforeSceneUnload(Scene& /*scene*/) {}
    // After deferred destruction, at the very end of the frame.
    virtual void frameEnd() {}
};

}  // namespace core
