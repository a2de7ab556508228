// The benchmarks bring their own main; they need no message loop.

#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
