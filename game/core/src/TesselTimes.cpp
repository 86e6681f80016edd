/*
 * Runs timers that call back on each update and when their duration is over. A driver component on
 * a node of the active scene holds them: AddTime creates it when needed, and its update calls
 * Update on each timer. A timer measures time from its start on the frame clock, scaled or real,
 * and leaves the driver's list once it is done. New timers wait in a buffer until the driver's
 * next update. The calls that cancel, pause or resume all timers do nothing when there is no live
 * driver.
 */
#include "game/core/TesselTimes.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/time/FrameClock.h"

#include <string>

namespace VantyrGame {

namespace {

// The slot holds a weak pointer so that it does not keep a driver in existence after its node is
// gone.
std::weak_ptr<TesselTimes::TesselTimeSpawn>& driverSlot() {
    static std::weak_ptr<TesselTimes::TesselTimeSpawn> driver;
    return driver;
}

std::shared_ptr<TesselTimes::TesselTimeSpawn> liveDriver() {
    auto driver = driverSlot().lock();
    // Another shared pointer may still hold a driver that has been destroyed in the scene, so a
    // successful lock is not enough.
    return driver && driver->alive() ? driver : nullptr;
}

std::shared_ptr<TesselTimes::TesselTimeSpawn> ensureDriver() {
    if (auto driver = liveDriver()) {
        return driver;
    }
    engine::Scene* scene = engine::Scene::active();
    if (scene == nullptr) {
        return nullptr;
    }
    // A node of this name that is already there is reused, and so is a driver on it.
    engine::Node* node = scene->find(TesselTimes::kDriverObjectName);
    if (node == nullptr) {
        node = &scene->createRoot(TesselTimes::kDriverObjectName);
    }
    auto& driver = node->getOrAdd<TesselTimes::TesselTimeSpawn>();
    auto shared = std::static_pointer_cast<TesselTimes::TesselTimeSpawn>(driver.weakSelf().lock());
    driverSlot() = shared;
    return shared;
}

} // namespace

std::shared_ptr<TesselTimes> TesselTimes::AddTime(float duration, CompleteCallback onComplete,
                                                  UpdateCallback onUpdate, bool useRealTime, bool isLooped,
                                                  bool errorDLog) {
    auto driver = ensureDriver();
    auto timer = std::make_shared<TesselTimes>(duration, std::move(onComplete), std::move(onUpdate),
                                               useRealTime, isLooped, errorDLog);
    // The caller gets a timer in either case, never null; without a driver nothing updates it.
    if (driver) {
        driver->RegisterTimer(timer);
    } else {
        engine::log::error(
            "TesselTimes.AddTime: no active scene to hold the \"TesselTime\" driver; the timer "
            "will not run");
    }
    return timer;
}

void TesselTimes::CancelAllRegisteredTimers() {
    if (auto driver = liveDriver()) {
        driver->CancelAllTimers();
    }
}

void TesselTimes::PauseAllRegisteredTimers() {
    if (auto driver = liveDriver()) {
        driver->PauseAllTimers();
    }
}

void TesselTimes::ResumeAllRegisteredTimers() {
    if (auto driver = liveDriver()) {
        driver->ResumeAllTimers();
    }
}

std::shared_ptr<TesselTimes::TesselTimeSpawn> TesselTimes::timeMgr() {
    return liveDriver();
}

TesselTimes::TesselTimes(float duration, CompleteCallback onComplete, UpdateCallback onUpdate,
                         bool useRealTime, bool isLooped, bool errorDLog)
    : duration_(duration), isLooped_(isLooped), usesRealTime_(useRealTime), errorDLog_(errorDLog),
      onComplete_(std::move(onComplete)), onUpdate_(std::move(onUpdate)) {
    // worldTime depends on usesRealTime_, which the initializer list has already set.
    startTime_ = worldTime();
    lastUpdateTime_ = startTime_;
}

double TesselTimes::worldTime() const {
    const engine::FrameClock& clock = engine::FrameClock::current();
    return usesRealTime_ ? clock.realTime() : clock.scaledTime();
}

double TesselTimes::elapsed() const {
    // A stored cancel or pause value wins over the clock: a cancelled timer keeps reading the
    // time it was stopped at, also after the clock has passed its original fire time.
    if (isCompleted_) {
        return duration_;
    }
    if (timeElapsedBeforeCancel_) {
        return *timeElapsedBeforeCancel_;
    }
    if (timeElapsedBeforePause_) {
        return *timeElapsedBeforePause_;
    }
    const double now = worldTime();
    // Stops at the duration when the clock overshoots. A 5 second timer started at 10 reads 2 at
    // 12, and 5 rather than 6 at 16.
    if (now >= startTime_ + duration_) {
        return duration_;
    }
    return now - startTime_;
}

void TesselTimes::logStateError() const {
    if (errorDLog_) {
        engine::log::error(std::string("计时器已经被") + (isPaused() ? "暂停" : "完成") + "请检查！");
    }
}

void TesselTimes::Cancel() {
    if (isDone()) {
        if (errorDLog_) {
            engine::log::error("计时器已经完成不需要被取消！");
        }
        return;
    }
    // Read while the pause value still stands, so a timer paused at 2 seconds and then cancelled
    // goes on reading 2.
    timeElapsedBeforeCancel_ = elapsed();
    timeElapsedBeforePause_.reset();
}

void TesselTimes::Pause() {
    if (isPaused() || isDone()) {
        logStateError();
        return;
    }
    timeElapsedBeforePause_ = elapsed();
}

void TesselTimes::Resume() {
    if (!isPaused() || isDone()) {
        logStateError();
        return;
    }
    timeElapsedBeforePause_.reset();
}

float TesselTimes::GetTimeElapsed() const {
    return static_cast<float>(elapsed());
}

float TesselTimes::GetTimeRemaining() const {
    return static_cast<float>(duration_ - elapsed());
}

float TesselTimes::GetFinishRatioNow() const {
    return static_cast<float>(elapsed() / duration_);
}

// Not fixed for the timer's life: it moves on with each update while the timer is paused and with
// each new round of a looped one.
float TesselTimes::GetFireTime() const {
    return static_cast<float>(startTime_ + duration_);
}

float TesselTimes::GetWorldTime() const {
    return static_cast<float>(worldTime());
}

float TesselTimes::GetTimeDelta() const {
    return static_cast<float>(worldTime() - lastUpdateTime_);
}

void TesselTimes::Update() {
    if (isDone()) {
        return;
    }
    const double now = worldTime();
    // The start moves along with the clock during a pause, so a resumed timer goes on where it
    // stopped. Started at 10 and paused at 12, with the next update at 15, the start becomes 13:
    // elapsed is still 2, and a 5 second timer fires at 18.
    if (isPaused()) {
        startTime_ += now - lastUpdateTime_;
        lastUpdateTime_ = now;
        return;
    }
    lastUpdateTime_ = now;
    // The last update comes before completion and gets the full duration, since elapsed stops
    // there.
    if (onUpdate_) {
        onUpdate_(static_cast<float>(elapsed()));
    }
    if (now >= startTime_ + duration_) {
        // The callback runs while isCompleted_ is still false.
        if (onComplete_) {
            onComplete_();
        }
        if (isLooped_) {
            // The next round counts from now, not from the time the timer was due, so it fires at
            // most once per update. Due at 15 but updated at 15.1, a 5 second timer is next due at
            // 20.1.
            startTime_ = now;
        } else {
            isCompleted_ = true;
        }
    }
}

// The buffer keeps the running list unchanged, so a timer added from a callback first runs in the
// next update.
void TesselTimes::TesselTimeSpawn::RegisterTimer(std::shared_ptr<TesselTimes> timer) {
    tesselTimeBuffer_.push_back(std::move(timer));
}

void TesselTimes::TesselTimeSpawn::update(float) {
    Update();
}

void TesselTimes::TesselTimeSpawn::Update() {
    for (auto& timer : tesselTimeBuffer_) {
        tesselTimes_.push_back(std::move(timer));
    }
    tesselTimeBuffer_.clear();
    // Walk a copy: a callback may add timers (they wait in the buffer) or cancel them all
    // (which empties the list).
    const auto active = tesselTimes_;
    // The copy also shares ownership, so a timer whose callback cancels all timers still exists
    // when that callback returns. Those after it in the copy have been cancelled and return at
    // once.
    for (const auto& timer : active) {
        timer->Update();
    }
    // Paused timers are not done and stay listed.
    std::erase_if(tesselTimes_, [](const std::shared_ptr<TesselTimes>& timer) { return timer->isDone(); });
}

void TesselTimes::TesselTimeSpawn::CancelAllTimers() {
    // Callers may still hold these timers, so each is cancelled, which freezes its elapsed time,
    // before the list lets go of it.
    for (const auto& timer : tesselTimes_) {
        timer->Cancel();
    }
    tesselTimes_.clear();
    tesselTimeBuffer_.clear();
}

// A timer that is already paused keeps its stored time, and logs an error if it was made with
// errorDLog.
void TesselTimes::TesselTimeSpawn::PauseAllTimers() {
    for (const auto& timer : tesselTimes_) {
        timer->Pause();
    }
}

void TesselTimes::TesselTimeSpawn::ResumeAllTimers() {
    for (const auto& timer : tesselTimes_) {
        timer->Resume();
    }
}

} // namespace VantyrGame
