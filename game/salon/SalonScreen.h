// The salon screens' base: the play machinery (game/play/PlayScreen.h) with
// the salon's spoken praise. The treatment, manicure, pedicure, nail-art and
// decoration screens derive from it.
#pragma once

#include "game/play/PlayScreen.h"

class SalonScreen : public play::PlayScreen {
 public:
  // ---- names fixed from outside (see Screen.h) ----------------------------------
  // One of the seven praise voices, arc4random() % 7; the argument is unused.
  void setRandom_Sound(float);
};
