// Start-up cost of the banks: copying the three embedded factory banks into
// their stores and indexing every slot. Run by hand:
//     build/tests/tests/bench/varesk_bench --benchmark_filter=FactoryBanks

#include <benchmark/benchmark.h>

#include "VareskResources.h"
#include "device/DataMBHolderClass.h"

static void FactoryBanksLoadAndIndex (benchmark::State& state)
{
    struct Bank { int type; const unsigned char* data; const int& size; };
    const Bank banks[] = {
        { programObjectType, resource_Factory_QV6_Prog_Banks_qv6_programData_dat, resource_Factory_QV6_Prog_Banks_qv6_programData_dat_size },
        { multiObjectType, resource_Factory_QV6_Multi_Banks_qv6_multiData_dat, resource_Factory_QV6_Multi_Banks_qv6_multiData_dat_size },
        { effectChainObjectType, resource_Factory_QV6_FXC_Banks_qv6_fxChainData_dat, resource_Factory_QV6_FXC_Banks_qv6_fxChainData_dat_size },
    };

    for (auto _ : state)
    {
        DataMBHolderClass stores[3];

        for (int i = 0; i < 3; ++i)
            stores[i].loadBank (banks[i].type, banks[i].data, (size_t) banks[i].size);

        benchmark::DoNotOptimize (stores[2].slotOffsets.getLast());
    }
}

BENCHMARK (FactoryBanksLoadAndIndex)->Unit (benchmark::kMillisecond);
