/*
 * Holds the one set of services the windows use and hands each out by reference. An accessor falls
 * back to a null object when its service is not installed, so callers need no null check.
 */
#include "game/ui/ServiceSet.h"

#include "game/ui/AdService.h"
#include "game/ui/AnalyticsService.h"
#include "game/ui/NavigationService.h"
#include "game/ui/RecordService.h"
#include "game/ui/SoundService.h"
#include "game/ui/TextService.h"

namespace VantyrGame {

namespace {

ServiceSet installed;

template <class Service> Service& OrNull(Service* service, Service& null) {
    return service != nullptr ? *service : null;
}

} // namespace

void SetServices(const ServiceSet& services) {
    // Replaces the whole set: a service left null in the new one falls back to its null object.
    // The set holds plain pointers, so the services must outlive their use here.
    installed = services;
}

ServiceSet InstalledServices() {
    return installed;
}

TextService& Texts() {
    static NullTextService null;
    // The type is spelled out because the two arguments would deduce different ones.
    return OrNull<TextService>(installed.texts, null);
}

SoundService& Sounds() {
    static NullSoundService null;
    return OrNull<SoundService>(installed.sounds, null);
}

RecordService& Records() {
    static NullRecordService null;
    return OrNull<RecordService>(installed.records, null);
}

AdService& Ads() {
    static NullAdService null;
    return OrNull<AdService>(installed.ads, null);
}

AnalyticsService& Analytics() {
    static NullAnalyticsService null;
    return OrNull<AnalyticsService>(installed.analytics, null);
}

NavigationService& Navigation() {
    static NullNavigationService null;
    return OrNull<NavigationService>(installed.navigation, null);
}

} // namespace VantyrGame
