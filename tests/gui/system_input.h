#pragma once

// Keys and clicks through the system's own input, as a real keyboard and
// mouse give them, with one interface on each port: Type(char32_t),
// Press(key, withControl) and Click(x, y, button).
#ifdef __WXMSW__
#include "msw_input.h"
using SystemInput = MswInput;
#else
#include "x11_input.h"
using SystemInput = X11Input;
#endif
