#pragma once

#include "game/sdk/EventParams.h"

#include <string>

namespace VantyrGame {

/// The running game's analytics events, each named by page, container and action. Main
/// thread only.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    /// Something was shown.
    virtual void ShowEvent(const std::string& page, const std::string& container, const std::string& action,
                           const Corvane::ParamList& args = {}) = 0;
    /// Something was tapped.
    virtual void ClickEvent(const std::string& page, const std::string& container, const std::string& action,
                            const Corvane::ParamList& args = {}) = 0;
    /// A task ended, with whether it succeeded.
    virtual void TaskEvent(const std::string& page, const std::string& container, const std::string& action,
                           bool status, const Corvane::ParamList& args = {}) = 0;
};

/// Without a game no event is sent.
class NullAnalyticsService : public AnalyticsService {
public:
    void ShowEvent(const std::string&, const std::string&, const std::string&,
                   const Corvane::ParamList&) override {}
    void ClickEvent(const std::string&, const std::string&, const std::string&,
                    const Corvane::ParamList&) override {}
    void TaskEvent(const std::string&, const std::string&, const std::string&, bool,
                   const Corvane::ParamList&) override {}
};

/// The installed analytics (SetServices), else the null form. Main thread only.
AnalyticsService& Analytics();

} // namespace VantyrGame
