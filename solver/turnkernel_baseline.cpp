// The turn kernel for any x86-64 processor (and any other target).
#define QUINTRA_KERNEL_NAME Baseline
#include "solver/turnkernel_body.h"
