// The parallel loop over compounds and over spectra.
#pragma once

#include <cstddef>
#include <exception>
#include <string>

#include "FatalError.h"

// Calls step(0) to step(count - 1) on OpenMP's threads. An exception must not leave the loop,
// which would abort the process, so it becomes the fatal error "error while ACTIVITY: ...".
template <typename Step>
void forEachInParallel(std::size_t count, const std::string& activity, const Step& step) {
#pragma omp parallel for schedule(guided, 1)
    for (std::size_t i = 0; i < count; ++i) {
        try {
            step(i);
        } catch (const std::exception& e) {
            fatalError("error while " + activity + ": " + e.what());
        } catch (...) {
            fatalError("unknown error while " + activity);
        }
    }
}
