#include "runtime/device/reachability.h"

// The flag lives in the header; this unit gives the device module a place in the build that
// the URL opener and the quit request join.
