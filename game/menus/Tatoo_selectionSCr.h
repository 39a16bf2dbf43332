// The tattoo design menu: one of the five designs of the picked category.
#pragma once

#include "game/menus/item_picker.h"

class Tatoo_selectionSCr : public ItemPicker {
 public:
  SCREEN_CLASS(Tatoo_selectionSCr)
  bool init() override;
};
