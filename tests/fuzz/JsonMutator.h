#ifndef JSONMUTATOR_H
#define JSONMUTATOR_H

#include <cstddef>
#include <cstdint>

// A structure-aware mutation for the targets whose input is JSON text: byte
// flips rarely reach a member's value and mostly break the syntax, so this
// changes one JSON value at a time and writes the text again:
//   - a number to a limit or a neighbour of one (0, -1, 65535, 65536,
//     2^31 - 1, 2^31, 1e10, 1e308, ...) or to a multiple of itself;
//   - a string longer (repeated, or padded), or emptied;
//   - a boolean flipped, null to a number;
//   - an array bigger (an element repeated many times), shorter or emptied;
//   - an object with a member of another object copied in, or one removed.
// Text that is no JSON document (or whose mutation does not fit maxSize) is
// left to the byte mutator, and so is one call in four, so the syntax is
// still explored. A value grows to no more than maxSize bytes, and a value
// is only ever changed where the document holds it.
class JsonMutator
{
public:
    using ByteMutator = size_t (*)(uint8_t *data, size_t size, size_t maxSize);

    // The libFuzzer custom-mutator contract: mutates data in place and
    // returns its new size (at most maxSize).
    static size_t mutate(uint8_t *data, size_t size, size_t maxSize, unsigned int seed, ByteMutator bytes);
};

#endif // JSONMUTATOR_H
