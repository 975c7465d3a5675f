#include "ui/qt_window_thread.hpp"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>

#include "ui/config.hpp"

namespace tarn::ui {
namespace {

// A pool of its own, so that a job, a test and a split can all run at once beside Qt's own work.
QThreadPool& workerPool() {
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(kWorkerThreads);
        return p;
    }();
    return *pool;
}

}  // namespace

QtWindowThread::QtWindowThread(QObject& window) : window_(window) {}

void QtWindowThread::waitForWorkers() {
    // Their ends, queued to the window, go with it.
    for (QFuture<void>& worker : workers_) worker.waitForFinished();
    workers_.clear();
}

void QtWindowThread::runOnWorker(std::function<void()> work, std::function<void()> done) {
    std::erase_if(workers_, [](const QFuture<void>& f) { return f.isFinished(); });
    // The watcher's end arrives through the window's queue after every task the worker posted.
    auto* watcher = new QFutureWatcher<void>(&window_);
    QObject::connect(watcher, &QFutureWatcherBase::finished, &window_,
                     [watcher, done = std::move(done)] {
                         watcher->deleteLater();
                         done();
                     });
    const QFuture<void> future = QtConcurrent::run(&workerPool(), std::move(work));
    workers_.push_back(future);
    watcher->setFuture(future);
}

void QtWindowThread::post(std::function<void()> task) {
    QMetaObject::invokeMethod(&window_, std::move(task), Qt::QueuedConnection);
}

void QtWindowThread::startTicking(std::chrono::milliseconds interval, std::function<void()> tick) {
    QObject::disconnect(tick_);
    tick_ = QObject::connect(&ticker_, &QTimer::timeout, &window_, std::move(tick));
    ticker_.start(interval);
}

void QtWindowThread::stopTicking() {
    ticker_.stop();
    QObject::disconnect(tick_);
}

}  // namespace tarn::ui
