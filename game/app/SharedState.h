// The process-wide variables that link the screens. Nothing persists
// between runs; each starts at the value below.
#pragma once

#include <cstdint>

struct SharedState {
  static inline int32_t Select_bodyPart = 2;        // tattoo body part 1-4
  static inline int32_t Select_SublvlCategory = 1;  // 1 animal, 2 doll, 3 butterfly, 4 fish, 5 flower
  static inline int32_t Select_Tatoo = 1;           // design 1-5
  static inline int32_t open_check = 0;             // 1 while an exit pop-up is open
  static inline int32_t LEVELNO = 0;                // next spa link, read by loading_screen
  static inline int32_t level_count = 0;            // next salon link, read by Loading_AD
  static inline int32_t ManageLvlscrNWL = 0;        // salon activity picked in MainLvl
  static inline float Device_Resosultion_Height = 0;  // device pixels, set at launch
  static inline float StoreiconadX = 0;             // design x of the icon ad
  static inline float StoreiconadY = 0;             // design y of the icon ad

  // Back to the process's start values (tests start each case from here).
  static void reset() {
    Select_bodyPart = 2;
    Select_SublvlCategory = 1;
    Select_Tatoo = 1;
    open_check = 0;
    LEVELNO = 0;
    level_count = 0;
    ManageLvlscrNWL = 0;
    Device_Resosultion_Height = 0;
    StoreiconadX = 0;
    StoreiconadY = 0;
  }
};
