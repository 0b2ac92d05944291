/*
 * Picks the download cache and swaps the installed services by scope. Nested installs must end in
 * reverse order, since each puts back what it found.
 */
#include "platform/adnet/AdServices.h"

#include "platform/services/DownloadCache.h"

#include <memory>

namespace hp {

DownloadCache& AdServices::downloads() {
    if (downloads_) return *downloads_;
    // Made only when a call finds none installed.
    static std::unique_ptr<DownloadCache> shared = std::make_unique<DownloadCache>();
    return *shared;
}

AdServices::Install::Install(MediationSdk* mediation, AttributionSdk* attribution, DownloadCache* downloads)
    : mediation_(AdServices::mediation_), attribution_(AdServices::attribution_),
      downloads_(AdServices::downloads_) {
    // Unqualified, these names would mean the saved copies.
    if (mediation) AdServices::mediation_ = mediation;
    if (attribution) AdServices::attribution_ = attribution;
    if (downloads) AdServices::downloads_ = downloads;
}

AdServices::Install::~Install() {
    AdServices::mediation_ = mediation_;
    AdServices::attribution_ = attribution_;
    AdServices::downloads_ = downloads_;
}

} // namespace hp
