#pragma once
// A per-engine service (physics world, renderer, input, audio mixer...): created on first use
// through Engine::Service<T>(), called at its places in the frame, destroyed with the engine
// after every scene has been unloaded.
namespace eng {

class Engine;

class EngineService {
public:
    virtual ~EngineService() = default;
    // Order within each hook: lower first (input 0, physics 0, 3D render 0, UI 100, present 1000).
    virtual int order() const { return 0; }
    virtual void OnReadInput() {}
    // After the components' FixedUpdate of one step: step the world, then raise contacts.
    virtual void OnFixedStep(float dt) { (void)dt; }
    virtual void OnRender() {}
    // After end-of-frame routines, before destroys are applied.
    virtual void OnEndOfFrame() {}
};

}  // namespace eng
