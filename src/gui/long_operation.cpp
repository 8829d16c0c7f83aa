#include "gui/long_operation.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QWindow>
#include <chrono>
#include <exception>
#include <memory>

#include "gui/d_oblicz.h"

namespace {

// Painting is slow next to a step of the core work: the window hears about the
// progress at most once per interval (plus the start and the final count).
constexpr auto kReportInterval = std::chrono::milliseconds(20);

// Lives on the worker thread; forwards progress to the window by queued calls.
class ThrottledProgress final : public ProgressSink {
public:
    ThrottledProgress(Tdialog_oblicz& window, std::atomic<bool>& abortRequested)
        : m_window(window), m_abortRequested(abortRequested) {}

    void Start(int64_t total) override {
        m_total = total;
        m_done = 0;
        m_started = true;
        Post(0);
    }
    bool AbortRequested() override { return m_abortRequested.load(); }
    void StepDone(int64_t done) override {
        m_done = done;
        if (Clock::now() - m_lastPost >= kReportInterval) {
            Post(done);
        }
    }
    // The last count, when the throttle held it back.
    void Flush() {
        if (m_started && m_done != m_posted) {
            Post(m_done);
        }
    }

private:
    using Clock = std::chrono::steady_clock;

    void Post(int64_t done) {
        m_lastPost = Clock::now();
        m_posted = done;
        Tdialog_oblicz* window = &m_window;
        const int64_t total = m_total;
        // The window is the context object: the call runs on the GUI thread and is dropped if the window is gone.
        QMetaObject::invokeMethod(
            window, [window, done, total] { window->SetProgress(done, total); }, Qt::QueuedConnection);
    }

    Tdialog_oblicz& m_window;
    std::atomic<bool>& m_abortRequested;
    int64_t m_total = 0;
    int64_t m_done = 0;
    int64_t m_posted = -1;
    bool m_started = false;
    Clock::time_point m_lastPost{};
};

// Swallows user input and close requests meant for anything but the progress window.
class InputGate final : public QObject {
public:
    explicit InputGate(QWidget& open) : m_open(open) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletRelease:
            case QEvent::Drop:
            case QEvent::InputMethod:
                return !IsOpen(watched);
            case QEvent::Close:
                return event->spontaneous() && !IsOpen(watched);
            default:
                return false;
        }
    }

private:
    bool IsOpen(QObject* watched) const {
        if (auto* widget = qobject_cast<QWidget*>(watched)) {
            return widget == &m_open || m_open.isAncestorOf(widget);
        }
        if (auto* window = qobject_cast<QWindow*>(watched)) {
            return window == m_open.windowHandle();
        }
        return false;
    }

    QWidget& m_open;
};

}  // namespace

LongOperation::LongOperation(QWidget* windowToDisable, Tdialog_oblicz& progress, std::atomic<bool>& abortRequested)
    : m_window(windowToDisable), m_progress(progress), m_abortRequested(abortRequested) {}

void LongOperation::Run(const std::function<void(ProgressSink&)>& work) {
    m_abortRequested = false;

    QPointer<QWidget> window = m_window;
    QPointer<QWidget> focus = QApplication::focusWidget();
    const bool wasEnabled = window && window->isEnabled();

    // A modal dialog that runs the operation blocks every window that is not its
    // own child, so the progress window is lent to that dialog for the run.
    QWidget* owner = window ? window->window() : nullptr;
    QPointer<QWidget> homeParent = m_progress.parentWidget();
    const bool lent = owner && owner != homeParent && owner != &m_progress;
    if (lent) {
        m_progress.setParent(owner, m_progress.windowFlags());
    }

    m_progress.ResetProgress();
    if (window) {
        window->setEnabled(false);
    }
    // Disabling a window also disables its child windows; the progress window must stay live.
    m_progress.setEnabled(true);
    m_progress.show();
    m_progress.raise();
    m_progress.activateWindow();

    InputGate gate(m_progress);
    qApp->installEventFilter(&gate);

    ThrottledProgress sink(m_progress, m_abortRequested);
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work(sink);
        } catch (...) {
            failure = std::current_exception();
        }
        sink.Flush();
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    loop.exec();
    worker->wait();
    // Progress calls posted before the worker finished are already delivered: they were queued ahead of `finished`.

    qApp->removeEventFilter(&gate);
    m_progress.hide();
    if (lent) {
        m_progress.setParent(homeParent, m_progress.windowFlags());
    }
    if (window) {
        window->setEnabled(wasEnabled);
        window->activateWindow();
    }
    if (focus && focus->isEnabled()) {
        focus->setFocus();
    }
    m_abortRequested = false;

    if (failure) {
        std::rethrow_exception(failure);
    }
}
