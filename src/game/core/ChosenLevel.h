#pragma once
// The level the player chose, 1-based; 0 before any choice. Level selection writes it (as its
// class-wide levelIndexNo), the HUD reads it for the captain's lines and moves it on to the next
// level.
namespace hp {

struct ChosenLevel {
    static inline int number = 0;
};

} // namespace hp
