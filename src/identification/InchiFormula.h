// The composition that an InChI states for itself: its formula layer, summed over the
// components, with the protons of its /p layer. "InChI=1S/2C2H4O2.Ca/c.../p-2" states
// C 4, H 6, O 4, Ca 1. Isotopes count as their element, as they do in the formula layer.
#pragma once

#include <map>
#include <string>
#include <string_view>

// The number of atoms by element symbol; no entry is 0.
using ElementCounts = std::map<std::string, long long>;

// Empty when the text has no well-formed formula.
ElementCounts statedElementCounts(std::string_view inchi);
