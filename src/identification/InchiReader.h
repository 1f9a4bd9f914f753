// Builds an RDKit molecule from an InChI text with the InChI library, atom by atom in the
// library's output order, so that atom and bond indices (and every tie-break that depends
// on them) come out as RDKit's own InChI reader gives them.
#pragma once

#include <string>

namespace RDKit {
class RWMol;
}

// The sanitised molecule with its explicit hydrogens removed (hydrogen isotopes stay as
// atoms), owned by the caller; nullptr when the library rejects the text, yields no atom,
// or the molecule fails sanitisation. Safe to call from several threads: the library
// itself is not, so its call is serialised.
RDKit::RWMol* inchiToMol(const std::string& inchi);
