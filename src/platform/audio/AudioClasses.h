#pragma once

namespace hp {

/// Registers AudioSource and AudioListener with the class registry, so scenes can name them.
void registerAudioClasses();

} // namespace hp
