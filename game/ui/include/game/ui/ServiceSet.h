#pragma once

namespace VantyrGame {

class AdService;
class AnalyticsService;
class NavigationService;
class RecordService;
class SoundService;
class TextService;

/// The services the layers below the shell reach the running game through, one pointer per
/// kind (not owned); an empty pointer stands for that kind's null form.
struct ServiceSet {
    TextService* texts = nullptr;
    SoundService* sounds = nullptr;
    RecordService* records = nullptr;
    AdService* ads = nullptr;
    AnalyticsService* analytics = nullptr;
    NavigationService* navigation = nullptr;
};

/// Installs `services`: each must stay alive until replaced; `{}` goes back to the null forms.
/// The shell installs its own while its game manager lives; a test may put one fake in.
/// Main thread only.
void SetServices(const ServiceSet& services);
/// What is installed now (empty pointers where the null form answers), to put back later.
ServiceSet InstalledServices();

} // namespace VantyrGame
