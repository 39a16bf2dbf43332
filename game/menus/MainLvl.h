// The salon activity menu: decoration, nail art, tattoo, manicure/pedicure or treatment.
#pragma once

#include "game/menus/item_picker.h"

class MainLvl : public ItemPicker {
 public:
  SCREEN_CLASS(MainLvl)
  bool init() override;
};
