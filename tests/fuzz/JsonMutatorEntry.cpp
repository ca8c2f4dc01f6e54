// The JSON mutator as libFuzzer's custom mutator; linked into the JSON
// targets of the libFuzzer build only.
#include "JsonMutator.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t *data, size_t size, size_t maxSize);

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t *data, size_t size, size_t maxSize, unsigned int seed)
{
    return JsonMutator::mutate(data, size, maxSize, seed, &LLVMFuzzerMutate);
}
