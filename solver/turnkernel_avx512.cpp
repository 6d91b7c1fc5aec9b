// The turn kernel with 512-bit vectors; built with -mavx512f, called only
// where the processor has AVX-512.
#define QUINTRA_KERNEL_NAME Avx512
#include "solver/turnkernel_body.h"
