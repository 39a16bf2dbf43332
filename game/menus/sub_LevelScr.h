// The tattoo category menu: animal, doll, butterfly, fish or flower.
#pragma once

#include "game/menus/item_picker.h"

class sub_LevelScr : public ItemPicker {
 public:
  SCREEN_CLASS(sub_LevelScr)
  bool init() override;
};
