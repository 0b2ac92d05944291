#pragma once

namespace hp {

/// The in-level interface classes the scenes can name.
void registerHudClasses();

} // namespace hp
