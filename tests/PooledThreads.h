// Qt's pooled threads gone before a test program ends: the leak checker reads the program's memory
// at its very end, and a pooled thread that Qt's painting started is still freeing its own state
// for a moment after Qt has let it go, which the checker would report as a leak some runs and not
// others. Included by every test program that paints; nothing to call.
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>
#include <QThreadPool>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace pooled_threads {

inline constexpr char PooledName[] = "Thread (pooled)";

// The kernel's name of one thread of this process, by its task number.
inline QByteArray threadName(const QString& task)
{
    QFile name(QStringLiteral("/proc/self/task/%1/comm").arg(task));
    return name.open(QIODevice::ReadOnly) ? name.readAll().trimmed() : QByteArray();
}

// Whether a thread of this process still carries the name Qt gives its pooled threads.
inline bool anyLeft()
{
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& task : tasks)
        if (threadName(task) == PooledName)
            return true;
    return false;
}

// Whether a pooled thread was seen by its name: without it, the wait below would wait for nothing.
// `looked` tells that an application ended (a program that only listed its tests made none).
inline std::atomic<bool> seen = false;
inline std::atomic<bool> looked = false;

// Fails the test program from its exit handler, with why.
[[noreturn]] inline void fail(const char* why)
{
    std::fprintf(stderr, "FAIL: %s\n", why);
    std::fflush(stderr);
    std::_Exit(1);
}

// While the application ends: a task of our own on the global pool reads its thread's name, so
// that the name looked for below is the one Qt gives; then that pool's threads are let go.
inline void lookAtPool()
{
    QThreadPool::globalInstance()->start([] {
        if (QFile name(QStringLiteral("/proc/thread-self/comm")); name.open(QIODevice::ReadOnly))
            seen = name.readAll().trimmed() == PooledName;
    });
    QThreadPool::globalInstance()->waitForDone();
    looked = true;
}

// At the process's exit, after Qt's own pools are gone (newer Qt lets the threads of its painting
// pool go only with the application, or with its static objects, whose exit handlers run before
// this one, registered before them): waits, a millisecond between looks, until the kernel lists
// no pooled thread, for at most ten seconds.
inline void waitAtExit()
{
    if (!looked)
        return;
    if (!seen)
        fail("no thread named as Qt names its pooled threads was seen: the wait for them would see none");
    for (const QDeadlineTimer deadline(10'000); anyLeft(); QThread::msleep(1))
        if (deadline.hasExpired())
            fail("Qt's pooled threads were still running ten seconds after the program let them go");
}

inline const bool registered = (std::atexit(&waitAtExit), qAddPostRoutine(&lookAtPool), true);

}  // namespace pooled_threads
