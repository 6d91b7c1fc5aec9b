// The turn kernel with 256-bit vectors; built with -mavx2, called only where
// the processor has AVX2.
#define QUINTRA_KERNEL_NAME Avx2
#include "solver/turnkernel_body.h"
