#pragma once
// Where the game finds the ad network, the attribution service and the download cache. The
// program's host installs its stand-ins; a test can install its own over them. Without an
// installed one the getters return nullptr (the download cache excepted: a shared one in the
// user's cache folder is made on first use).
namespace hp {

class AttributionSdk;
class DownloadCache;
class MediationSdk;

class AdServices {
  public:
    static MediationSdk* mediation() noexcept { return mediation_; }
    static AttributionSdk* attribution() noexcept { return attribution_; }
    static DownloadCache& downloads();

    /// Installs for its lifetime and puts the previous ones back after (nullptr leaves one as it is).
    class Install {
      public:
        Install(MediationSdk* mediation, AttributionSdk* attribution, DownloadCache* downloads = nullptr);
        ~Install();
        Install(const Install&) = delete;
        Install& operator=(const Install&) = delete;

      private:
        MediationSdk* mediation_;
        AttributionSdk* attribution_;
        DownloadCache* downloads_;
    };

  private:
    static inline MediationSdk* mediation_ = nullptr;
    static inline AttributionSdk* attribution_ = nullptr;
    static inline DownloadCache* downloads_ = nullptr;
};

} // namespace hp
