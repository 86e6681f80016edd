#pragma once

#include "engine/scene/Behaviour.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace VantyrGame {

/// One general-purpose timer: a duration on game or real time with per-frame progress and
/// completion callbacks, optionally repeating, able to pause, resume and cancel. Created by
/// AddTime and shared between the caller and the driver; main thread only, callbacks run in
/// the driver's per-frame update.
class TesselTimes {
public:
    using CompleteCallback = std::function<void()>;
    using UpdateCallback = std::function<void(float elapsed)>;

    class TesselTimeSpawn;

    /// Makes sure the driver exists, then creates, registers and returns a timer that starts
    /// at once on its clock (scaled game time, or real time with useRealTime). Without an
    /// active scene there is nowhere to hold the driver: the error is logged and the timer,
    /// registered nowhere, never runs.
    static std::shared_ptr<TesselTimes> AddTime(float duration, CompleteCallback onComplete,
                                                UpdateCallback onUpdate = {}, bool useRealTime = false,
                                                bool isLooped = false, bool errorDLog = true);
    /// Forward to the driver; nothing happens when there is no driver yet.
    static void CancelAllRegisteredTimers();
    static void PauseAllRegisteredTimers();
    static void ResumeAllRegisteredTimers();
    /// The driver, or none before the first AddTime (and after its object was destroyed).
    static std::shared_ptr<TesselTimeSpawn> timeMgr();
    /// The name of the scene object that holds the driver.
    static constexpr const char* kDriverObjectName = "TesselTime";

    TesselTimes(float duration, CompleteCallback onComplete, UpdateCallback onUpdate, bool useRealTime,
                bool isLooped, bool errorDLog);

    void Cancel();
    void Pause();
    void Resume();
    float GetTimeElapsed() const;
    /// duration - elapsed.
    float GetTimeRemaining() const;
    /// elapsed / duration.
    float GetFinishRatioNow() const;
    /// startTime + duration.
    float GetFireTime() const;
    /// The current value of this timer's clock.
    float GetWorldTime() const;
    /// This timer's clock now minus lastUpdateTime.
    float GetTimeDelta() const;

    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    bool isLooped() const { return isLooped_; }
    void setIsLooped(bool looped) { isLooped_ = looped; }
    bool isCompleted() const { return isCompleted_; }
    bool usesRealTime() const { return usesRealTime_; }
    bool errorDLog() const { return errorDLog_; }
    void setErrorDLog(bool log) { errorDLog_ = log; }
    bool isCancelled() const { return timeElapsedBeforeCancel_.has_value(); }
    bool isPaused() const { return timeElapsedBeforePause_.has_value(); }
    bool isDone() const { return isCompleted_ || isCancelled(); }

    /// The driver's per-frame step for this timer.
    void Update();

private:
    double worldTime() const;
    double elapsed() const;
    void logStateError() const;

    float duration_;
    bool isLooped_;
    bool isCompleted_ = false;
    bool usesRealTime_;
    bool errorDLog_;
    CompleteCallback onComplete_;
    UpdateCallback onUpdate_;
    double startTime_ = 0.0;
    double lastUpdateTime_ = 0.0;
    std::optional<double> timeElapsedBeforeCancel_;
    std::optional<double> timeElapsedBeforePause_;
};

/// The driver of every timer, a behaviour on the scene object "TesselTime": each frame it
/// appends the timers registered since the last frame, updates the active ones in
/// registration order and drops the done ones. Main thread; it ends with its object (a scene
/// change), taking its timers with it.
class TesselTimes::TesselTimeSpawn : public engine::Behaviour {
public:
    TesselTimeSpawn() = default;
    TesselTimeSpawn(const TesselTimeSpawn&) = delete;
    TesselTimeSpawn& operator=(const TesselTimeSpawn&) = delete;

    /// Queues a timer for the next frame.
    void RegisterTimer(std::shared_ptr<TesselTimes> timer);
    /// The per-frame step.
    void Update();
    void CancelAllTimers();
    void PauseAllTimers();
    void ResumeAllTimers();

    const std::vector<std::shared_ptr<TesselTimes>>& tesselTimes() const { return tesselTimes_; }
    const std::vector<std::shared_ptr<TesselTimes>>& tesselTimeBuffer() const { return tesselTimeBuffer_; }

protected:
    void update(float dt) override;

private:
    std::vector<std::shared_ptr<TesselTimes>> tesselTimes_;
    std::vector<std::shared_ptr<TesselTimes>> tesselTimeBuffer_;
};

} // namespace VantyrGame
