// Allegro's background jobs (reading the window's events and flushing its requests to the
// X server, feeding the sound card) on a thread that sleeps from one 10 ms round to the next.
// Installed by start-up before allegro_init.
#include "app/system/background.h"

#include <allegro.h>
#include <allegro/platform/aintunix.h>
#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

// Allegro calls its jobs once a round of 10 ms; so does this thread, which sleeps to the
// start of each round instead of waking every millisecond to look at the clock. The rounds
// keep to their 10 ms steps, a hundred a second, however late each wake-up comes; a thread
// that fell a whole round behind does not make up the rounds it missed: the next one is
// counted from now.
constexpr long kRoundNs = 10'000'000;
constexpr int kMaxJobs = 16;

bg_func jobs[kMaxJobs];
int job_count = 0; // highest used slot + 1
pthread_t thread;
thread_local bool on_rounds_thread = false; // true only on the thread that runs the rounds
std::atomic<bool> running{false};
// "Interrupts disabled": while held, no round starts; a round in progress finishes first.
pthread_mutex_t held_lock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t released = PTHREAD_COND_INITIALIZER;
std::atomic<int> held{0}; // read without the lock by Allegro's signal handler

void AddNs(timespec& t, long ns) {
    t.tv_nsec += ns;
    while (t.tv_nsec >= 1'000'000'000) {
        t.tv_nsec -= 1'000'000'000;
        t.tv_sec++;
    }
}

bool Before(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

void* Rounds(void*) {
    on_rounds_thread = true;
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr); // signals go to the game's own threads
    timespec next;
    clock_gettime(CLOCK_MONOTONIC, &next);
    for (;;) {
        AddNs(next, kRoundNs);
        int slept;
        while ((slept = clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &next, nullptr)) == EINTR) {}
        if (slept != 0) { // a clock that cannot be slept on: a plain round's sleep from now
            const timespec round{0, kRoundNs};
            nanosleep(&round, nullptr);
            clock_gettime(CLOCK_MONOTONIC, &next);
        }
        pthread_mutex_lock(&held_lock);
        // A stop while the jobs are held ends the thread without a round.
        while (held > 0 && running.load()) pthread_cond_wait(&released, &held_lock);
        if (!running.load()) {
            pthread_mutex_unlock(&held_lock);
            return nullptr;
        }
        for (int i = 0; i < job_count; i++)
            if (jobs[i]) jobs[i](1);
        pthread_mutex_unlock(&held_lock);
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        timespec behind = next;
        AddNs(behind, kRoundNs);
        if (Before(behind, now)) next = now; // a round missed: the next is a whole round from now
    }
}

void Hold() {
    pthread_mutex_lock(&held_lock);
    held++;
    pthread_mutex_unlock(&held_lock);
}

void Release() {
    pthread_mutex_lock(&held_lock);
    if (--held == 0) pthread_cond_broadcast(&released);
    pthread_mutex_unlock(&held_lock);
}

int Held() { return held.load(); }

int Start() {
    for (auto& job : jobs) job = nullptr;
    job_count = 0;
    held = 0;
    running.store(true);
    if (pthread_create(&thread, nullptr, Rounds, nullptr) != 0) {
        running.store(false);
        return -1;
    }
    return 0;
}

// May be called while the jobs are held: the thread then ends without waiting for them.
// From a job (Allegro shutting down inside a round), the round holds the lock already and
// the thread ends after it.
void Stop() {
    if (on_rounds_thread) {
        running.store(false);
        return;
    }
    pthread_mutex_lock(&held_lock);
    const bool was_running = running.exchange(false);
    pthread_cond_broadcast(&released);
    pthread_mutex_unlock(&held_lock);
    if (was_running) pthread_join(thread, nullptr);
}

int Add(bg_func f) {
    Hold();
    int i = 0;
    while (i < kMaxJobs && jobs[i]) i++;
    const bool room = i < kMaxJobs;
    if (room) {
        jobs[i] = f;
        if (i == job_count) job_count++;
    }
    Release();
    return room ? 0 : -1;
}

int RemoveHeld(bg_func f) {
    int i = 0;
    while (i < job_count && jobs[i] != f) i++;
    if (i == job_count) return -1;
    jobs[i] = nullptr;
    while (job_count > 0 && !jobs[job_count - 1]) job_count--;
    return 0;
}

// A job may remove itself or another, for instance when a close-button callback, called
// from the window's job, ends the process and Allegro shuts down from within the round;
// the round already holds the lock then, also when Allegro is stopping the thread from
// another one meanwhile.
int Remove(bg_func f) {
    if (on_rounds_thread) return RemoveHeld(f);
    Hold();
    const int result = RemoveHeld(f);
    Release();
    return result;
}

} // namespace

// The thread takes the place of Allegro 4.4's own through the layout of its internal table
// of background functions: only an Allegro of the very version the game was built against
// gets it; any other keeps its own thread.
bool UseQuietBackground() {
    static const char built_with[] = "Allegro " ALLEGRO_VERSION_STR ",";
    if (std::strncmp(allegro_id, built_with, sizeof built_with - 1) != 0) return false;
    _bg_man_pthreads.multi_threaded = TRUE;
    _bg_man_pthreads.init = Start;
    _bg_man_pthreads.exit = Stop;
    _bg_man_pthreads.register_func = Add;
    _bg_man_pthreads.unregister_func = Remove;
    _bg_man_pthreads.enable_interrupts = Release;
    _bg_man_pthreads.disable_interrupts = Hold;
    _bg_man_pthreads.interrupts_disabled = Held;
    return true;
}
