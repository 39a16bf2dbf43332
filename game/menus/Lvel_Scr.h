// The tattoo body-part menu; building it starts the tattoo choice afresh.
#pragma once

#include "game/menus/item_picker.h"

class Lvel_Scr : public ItemPicker {
 public:
  SCREEN_CLASS(Lvel_Scr)
  bool init() override;
};
