// Runs the InChI library outside the program's own process. On damaged text the library can
// crash, loop for ever, eat all memory or silently damage its heap, and it is not thread-safe.
//
// An InchiWorker owns one idle child process, the keeper. For each job the keeper forks a new
// process that calls the library under a CPU and a memory limit and sends back atom tables.
// Forking from the keeper, not from the program, stays cheap while the program fills with
// molecules and is safe while its threads work. Both processes die with the program.
#pragma once

#include <inchi_api.h>
#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

// What the library made of one text. It comes from a process that may be damaged: no count,
// index or name in the atoms has been checked.
struct InchiAnswer {
    std::vector<inchi_Atom> atoms;  // none when the library rejected the text
    bool confirmed = false;         // the library got the same InChI back from these atoms
};

class InchiWorker {
public:
    // The keeper works on its own copy of the texts as they are now. No other thread may be
    // at work during this call: a lock it held would stay locked in the keeper.
    explicit InchiWorker(const std::vector<std::string>& inchis);
    InchiWorker(const InchiWorker&) = delete;
    InchiWorker& operator=(const InchiWorker&) = delete;
    ~InchiWorker();

    // The answers of one fresh process for the texts from begin on, at most up to end
    // (excluded). They stop after an answer that is not confirmed, since such a text may have
    // damaged the process, and before a text on which the library crashed or hit a limit.
    std::vector<InchiAnswer> readInFreshProcess(std::size_t begin, std::size_t end);

private:
    int jobChannel;     // to the keeper: a job goes out, word of its end comes back
    int answerChannel;  // from the process that does the job
    pid_t keeper;
};
