/*
 * Keeps a mutex-guarded queue of functions that Post fills from any thread and RunPosted drains in
 * posting order. Separately, Adopt records one thread's id, which IsCurrent and Check compare with
 * the caller's.
 */
#include "engine/core/MainThread.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {
namespace {
std::mutex& QueueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
std::atomic<std::thread::id> g_mainThread{};
}  // namespace

void MainThread::Adopt() { g_mainThread.store(std::this_thread::get_id()); }

bool MainThread::IsCurrent() {
    const auto main = g_mainThread.load();
    // A default id means Adopt has not run yet; until then every thread passes.
    return main == std::thread::id{} || main == std::this_thread::get_id();
}

void MainThread::Check(const char* where) {
    if (IsCurrent()) return;
    std::fprintf(stderr, "%s was called from a thread other than the main thread; use MainThread::Post\n", where);
    std::abort();
}

void MainThread::Post(std::function<void()> fn) {
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(fn));
}

int MainThread::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(QueueMutex());
        if (Queue().empty()) return 0;
        // Taken out under the lock but run after it, so a function may call Post; what it adds
        // waits for the next RunPosted.
        work.swap(Queue());
    }
    for (auto& fn : work)
        if (fn) fn();
    return static_cast<int>(work.size());
}

void MainThread::Clear() {
    std::lock_guard lock(QueueMutex());
    Queue().clear();
}

}  // namespace eng
