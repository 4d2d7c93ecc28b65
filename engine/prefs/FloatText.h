#pragma once
// Floats saved as JSON numbers pass through double; widening 0.1f prints 0.10000000149011612.

namespace engine {

// The double nearest the shortest decimal that reads back as f (0.1f -> 0.1), or exactly f when
// that double would not narrow back to f. Non-finite values pass through unchanged.
double ShortestDouble(float f);

}  // namespace engine
