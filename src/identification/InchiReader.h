// Builds RDKit molecules from InChI texts with the InChI library, atom by atom in the
// library's output order, so that atom and bond indices (and every tie-break that depends
// on them) come out as RDKit's own InChI reader gives them. The library runs in child
// processes (see InchiWorker), so no text can crash or hang the program.
#pragma once

#include <GraphMol/RWMol.h>

#include <memory>
#include <string>
#include <vector>

struct InchiReading {
    // Sanitised, with its explicit hydrogens removed (hydrogen isotopes stay as atoms). Null
    // when the library rejects the text or fails on it, when the atoms differ from the text's
    // own formula, or when the molecule fails sanitisation.
    std::unique_ptr<RDKit::RWMol> mol;
    bool libraryFailed = false;  // it crashed, or ran out of time or memory
};

// One reading per text, in their order, made by as many workers as OpenMP has threads. It forks:
// call it while no other thread is at work. No child process is left when it returns.
std::vector<InchiReading> readInchis(const std::vector<std::string>& inchis);

// The molecule of a single text, owned by the caller, or nullptr. Each call starts processes:
// many texts belong in one call of readInchis.
RDKit::RWMol* inchiToMol(const std::string& inchi);
