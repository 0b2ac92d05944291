#pragma once
// Level selection. For now only its class-wide choice, the number of the level being played,
// which the level screens read and the complete screen's NEXT raises.

namespace hp {

class LevelSelectionScript {
public:
    /// The chosen level, 1-based; 0 before anything chose one.
    static inline int levelIndexNo = 0;
};

} // namespace hp
