#pragma once
// The level number normally comes from level selection; a flow test stands in for it.
#include "game/frontend/LevelSelectionScript.h"

namespace hp::test {

struct ChosenLevel {
    int before = LevelSelectionScript::levelIndexNo;
    explicit ChosenLevel(int n) { LevelSelectionScript::levelIndexNo = n; }
    ~ChosenLevel() { LevelSelectionScript::levelIndexNo = before; }
    ChosenLevel(const ChosenLevel&) = delete;
    ChosenLevel& operator=(const ChosenLevel&) = delete;
};

} // namespace hp::test
