#pragma once
// Frame time of the running game, read anywhere as Time::deltaTime() and friends.
// The engine advances it once per frame; headless runs feed a fixed frame time, so every run
// with the same script is the same run.
namespace core {

class Time {
public:
    // Scaled frame time; inside fixedUpdate() and physics call-backs, the fixed step.
    static float deltaTime() { return inFixedStep_ ? fixedDelta_ : delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static float timeScale() { return scale_; }
    static void setTimeScale(float scale) { scale_ = scale < 0.f ? 0.f : scale; }
    static double time() { return time_; }                  // scaled time since start
    static double unscaledTime() { return unscaledTime_; }  // real time since start
    static double realtimeSinceStartup() { return unscaledTime_; }
    static float fixedDeltaTime() { return fixedDelta_; }
    static long frameCount() { return frame_; }

    // Engine side.
    static void reset();
    static void beginFrame(float unscaledDelta);
    static void setInFixedStep(bool inFixed) { inFixedStep_ = inFixed; }

private:
    static inline float delta_ = 0.f;
    static inline float unscaledDelta_ = 0.f;
    static inline float scale_ = 1.f;
    static inline double time_ = 0.0;
    static inline double unscaledTime_ = 0.0;
    static inline float fixedDelta_ = 0.02f;
    static inline long frame_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace core
