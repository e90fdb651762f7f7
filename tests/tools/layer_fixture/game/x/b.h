#pragma once
#include "runtime/core/a.h"
