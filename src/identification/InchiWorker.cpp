#include "InchiWorker.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <utility>

#include "FatalError.h"

namespace {

// The limits leave wide room: a metabolite takes under a millisecond, a highly symmetric
// molecule of 1,023 atoms (4,000 characters) three seconds and 6 MB. Time is CPU time, so
// that a busy machine loses no record.
constexpr std::size_t kBaseMilliseconds = 1000;
constexpr std::size_t kMillisecondsPerCharacter = 5;
constexpr std::size_t kMostMilliseconds = 60000;
constexpr rlim_t kExtraMemoryBytes = rlim_t{512} << 20;

// Answers are collected at this interval, which the socket's buffer bridges. Waking the
// reading thread for each one would make loading a quarter slower.
constexpr int kCollectMilliseconds = 4;

struct Job {
    std::size_t begin;
    std::size_t end;
};

// The socket delivers a packet whole or not at all, so a dying process leaves no half message.
// Only the atoms in use are sent.
struct Packet {
    enum Kind : int { AtomsToBeContinued, Confirmed, Unconfirmed };
    static constexpr int capacity = 64;

    Kind kind;
    inchi_Atom atoms[capacity];
};
constexpr std::size_t kPacketHeadSize = offsetof(Packet, atoms);

bool sendMessage(int channel, const void* message, std::size_t size) {
    return TEMP_FAILURE_RETRY(send(channel, message, size, MSG_NOSIGNAL)) >= 0;
}

// False when the other end is gone.
bool receiveMessage(int channel, void* message, std::size_t size) {
    return TEMP_FAILURE_RETRY(recv(channel, message, size, 0)) > 0;
}

// With SIGCHLD ignored the call fails, but also only after the child has ended.
void waitForEnd(pid_t child) { TEMP_FAILURE_RETRY(waitpid(child, nullptr, 0)); }

// As fork, but the child is killed when its parent ends, however it ends. The child must leave
// through _exit, which runs no destructor and flushes no buffer of the parent's.
pid_t forkBoundChild() {
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(1);
    }
    return child;
}

// A crash or the CPU timer ends the process at once, without a message or a core dump,
// whatever signal handlers and mask it inherited.
void prepareToDieQuietly() {
    close(STDOUT_FILENO);
    close(STDERR_FILENO);
    prctl(PR_SET_DUMPABLE, 0);
    sigset_t deadly;
    sigemptyset(&deadly);
    for (int number : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPROF}) {
        std::signal(number, SIG_DFL);
        sigaddset(&deadly, number);
    }
    sigprocmask(SIG_UNBLOCK, &deadly, nullptr);
}

// On top of the present size, which holds the whole database text.
void limitMemoryGrowth() {
    rlim_t pages = 0;
    rlimit limit;
    if (!(std::ifstream("/proc/self/statm") >> pages) || getrlimit(RLIMIT_AS, &limit) != 0) return;
    limit.rlim_cur = std::min(limit.rlim_cur, pages * getpagesize() + kExtraMemoryBytes);
    setrlimit(RLIMIT_AS, &limit);
}

void restartCpuTimer(std::size_t textLength) {
    const std::size_t milliseconds =
        std::min(kBaseMilliseconds + kMillisecondsPerCharacter * textLength, kMostMilliseconds);
    itimerval timer{};
    timer.it_value.tv_sec = milliseconds / 1000;
    timer.it_value.tv_usec = milliseconds % 1000 * 1000;
    setitimer(ITIMER_PROF, &timer, nullptr);
}

bool sendAnswer(int channel, const inchi_Atom* atoms, int count, bool confirmed) {
    const Packet::Kind lastKind = confirmed ? Packet::Confirmed : Packet::Unconfirmed;
    Packet packet;
    do {
        const int now = std::min(count, Packet::capacity);
        std::copy_n(atoms, now, packet.atoms);
        atoms += now;
        count -= now;
        packet.kind = count > 0 ? Packet::AtomsToBeContinued : lastKind;
        if (!sendMessage(channel, &packet, kPacketHeadSize + now * sizeof *atoms)) return false;
    } while (count > 0);
    return true;
}

// Whether the process is fit for another text.
bool answerText(int channel, std::string text) {
    restartCpuTimer(text.size());
    char noOptions[] = "";
    inchi_InputINCHI input{text.data(), noOptions};
    inchi_OutputStruct output{};
    errno = 0;
    const int status = GetStructFromINCHI(&input, &output);
    // The library's status does not tell a failed allocation from a rejected text.
    if (errno == ENOMEM) return false;
    // The library turns its structure into an InChI again, and warns when that one differs.
    const bool confirmed = status == inchi_Ret_OKAY;
    const bool accepted = confirmed || status == inchi_Ret_WARNING;
    const int count = accepted ? std::max<int>(output.num_atoms, 0) : 0;
    if (!sendAnswer(channel, output.atom, count, confirmed) || !confirmed) return false;
    FreeStructFromINCHI(&output);
    return true;
}

// noexcept: an exception must not carry a child process back into the program's own code.
[[noreturn]] void runKeeper(int jobChannel, int answerChannel,
                            const std::vector<std::string>& inchis) noexcept {
    // In a program started without standard streams a socket may have one of their numbers.
    jobChannel = fcntl(jobChannel, F_DUPFD, STDERR_FILENO + 1);
    answerChannel = fcntl(answerChannel, F_DUPFD, STDERR_FILENO + 1);
    if (jobChannel < 0 || answerChannel < 0) _exit(1);
    prepareToDieQuietly();
    limitMemoryGrowth();
    Job job;
    while (receiveMessage(jobChannel, &job, sizeof job)) {
        const pid_t child = forkBoundChild();
        if (child == 0) {
            while (job.begin < job.end && answerText(answerChannel, inchis[job.begin])) ++job.begin;
            _exit(0);
        }
        const int forkError = child < 0 ? errno : 0;
        if (child > 0) waitForEnd(child);
        if (!sendMessage(jobChannel, &forkError, sizeof forkError)) break;
    }
    _exit(0);
}

[[noreturn]] void cannotStart(int error) {
    fatalError(std::string("cannot start a process to read the InChIs: ") + std::strerror(error));
}

[[noreturn]] void keeperLost() { fatalError("a process that reads the InChIs ended unexpectedly"); }

// Takes the packets that have arrived; atoms holds the part so far of an unfinished answer.
void collectAnswers(int channel, std::vector<inchi_Atom>& atoms,
                    std::vector<InchiAnswer>& answers) {
    Packet packet;
    while (true) {
        const ssize_t size = recv(channel, &packet, sizeof packet, MSG_DONTWAIT);
        if (size < static_cast<ssize_t>(kPacketHeadSize)) return;
        const std::size_t count = (size - kPacketHeadSize) / sizeof(inchi_Atom);
        atoms.insert(atoms.end(), packet.atoms, packet.atoms + count);
        if (packet.kind != Packet::AtomsToBeContinued)
            answers.push_back({std::exchange(atoms, {}), packet.kind == Packet::Confirmed});
    }
}

}  // namespace

InchiWorker::InchiWorker(const std::vector<std::string>& inchis) {
    int jobEnds[2];
    int answerEnds[2];
    for (int* ends : {jobEnds, answerEnds}) {
        if (socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) != 0) cannotStart(errno);
    }
    keeper = forkBoundChild();
    if (keeper < 0) cannotStart(errno);
    if (keeper == 0) runKeeper(jobEnds[1], answerEnds[1], inchis);
    close(jobEnds[1]);
    close(answerEnds[1]);
    jobChannel = jobEnds[0];
    answerChannel = answerEnds[0];
}

InchiWorker::~InchiWorker() {
    // Closing alone would not wake the keeper: it and later keepers hold copies of this end.
    shutdown(jobChannel, SHUT_RDWR);
    waitForEnd(keeper);
    close(jobChannel);
    close(answerChannel);
}

std::vector<InchiAnswer> InchiWorker::readInFreshProcess(std::size_t begin, std::size_t end) {
    const Job job{begin, end};
    if (!sendMessage(jobChannel, &job, sizeof job)) keeperLost();
    std::vector<InchiAnswer> answers;
    std::vector<inchi_Atom> atoms;
    pollfd jobEnd{jobChannel, POLLIN, 0};
    for (bool ended = false; !ended;) {
        ended = poll(&jobEnd, 1, kCollectMilliseconds) > 0;
        collectAnswers(answerChannel, atoms, answers);
    }
    int forkError = 0;
    if (!receiveMessage(jobChannel, &forkError, sizeof forkError)) keeperLost();
    if (forkError != 0) cannotStart(forkError);
    answers.resize(std::min(answers.size(), end - begin));
    return answers;
}
