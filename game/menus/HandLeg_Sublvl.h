// The hand-or-leg choice for the salon activity picked on MainLvl.
#pragma once

#include "game/menus/item_picker.h"

class HandLeg_Sublvl : public ItemPicker {
 public:
  SCREEN_CLASS(HandLeg_Sublvl)
  bool init() override;
};
