// The one error reporter: shows the message of the current ErrorKind with a
// JC code in a warning box and, on the close flag, closes the box's owner.
#pragma once

#include <cstdint>

void ReportError(uint32_t jcCode);
