#pragma once
// A helicopter: flies its path and falls as a wreck exactly as a vehicle does.
#include "characters/VahicleController.h"

namespace characters {

class HeliController : public VahicleController {};

}  // namespace characters
