#pragma once

namespace hp {

/// Adds the advertising and cross-promotion classes to the scene loader's registry and links the
/// HUD's interstitial requests to the advertising manager.
void registerAdsClasses();

} // namespace hp
