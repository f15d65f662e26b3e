// The running executable's file information, filled at start.
#include "common/programidentity.h"

FileInfoRecord programFileInfo;
