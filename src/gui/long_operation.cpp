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

namespace {

// Painting is slow next to a step of the core work: the window hears about the
// progress at most once per interval (plus the start and the final count).
constexpr auto kReportInterval = std::chrono::milliseconds(20);

// Lives on the worker thread; forwards progress to the window by queued calls.
class ThrottledProgress final : public ProgressSink {
public:
    ThrottledProgress(ProgressPanel* window, std::atomic<bool>& abortRequested)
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
        if (!m_window) return;  // a live window shows the progress its own way
        ProgressPanel* window = m_window;
        const int64_t total = m_total;
        // The window is the context object: the call runs on the GUI thread and is dropped if the window is gone.
        QMetaObject::invokeMethod(
            window, [window, done, total] { window->SetProgress(done, total); }, Qt::QueuedConnection);
    }

    ProgressPanel* m_window;
    std::atomic<bool>& m_abortRequested;
    int64_t m_total = 0;
    int64_t m_done = 0;
    int64_t m_posted = -1;
    bool m_started = false;
    Clock::time_point m_lastPost{};
};

// Swallows user input and close requests meant for anything but the progress window (or the
// window that stays live).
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

struct LongRun::State {
    State(QWidget* starter, ProgressPanel* panel, std::atomic<bool>& abort)
        : window(starter),
          progress(panel),
          abortRequested(abort),
          gate(panel ? *static_cast<QWidget*>(panel) : *starter),
          sink(panel, abort) {}

    QPointer<QWidget> window;
    ProgressPanel* progress;
    std::atomic<bool>& abortRequested;
    InputGate gate;
    ThrottledProgress sink;
    QPointer<QWidget> focus;
    QPointer<QWidget> homeParent;
    bool wasEnabled = false;
    bool lent = false;
    std::unique_ptr<QThread> worker;
    std::exception_ptr failure;
    std::function<void(std::exception_ptr)> finished;
    bool ended = false;

    // Disables the window, shows the progress window, holds input back and creates the worker
    // (the caller connects to its end, then starts it).
    void Begin(std::function<void(ProgressSink&)> work) {
        abortRequested = false;
        focus = QApplication::focusWidget();
        wasEnabled = window && window->isEnabled();
        if (progress) {
            // A modal dialog that runs the operation blocks every window that is not its own
            // child, so the progress window is lent to that dialog for the run.
            QWidget* owner = window ? window->window() : nullptr;
            homeParent = progress->parentWidget();
            lent = owner && owner != homeParent && owner != progress;
            if (lent) progress->setParent(owner, progress->windowFlags());
            progress->ResetProgress();
            if (window) window->setEnabled(false);
            // Disabling a window also disables its child windows; the progress window must stay live.
            progress->setEnabled(true);
            progress->show();
            progress->raise();
            progress->activateWindow();
        }
        qApp->installEventFilter(&gate);
        worker.reset(QThread::create([this, work = std::move(work)] {
            try {
                work(sink);
            } catch (...) {
                failure = std::current_exception();
            }
            sink.Flush();
        }));
    }

    // Waits for the worker and puts the windows back as they were.
    void End() {
        if (ended) return;
        ended = true;
        worker->wait();
        // Progress calls posted before the worker finished are already delivered: they were
        // queued ahead of `finished`.
        qApp->removeEventFilter(&gate);
        if (progress) {
            progress->hide();
            if (lent) progress->setParent(homeParent, progress->windowFlags());
            if (window) {
                window->setEnabled(wasEnabled);
                window->activateWindow();
            }
        }
        if (focus && focus->isEnabled()) focus->setFocus();
        abortRequested = false;
    }
};

LongOperation::LongOperation(QWidget* window, ProgressPanel* progress, std::atomic<bool>& abortRequested)
    : m_window(window), m_progress(progress), m_abortRequested(abortRequested) {}

void LongOperation::Run(const std::function<void(ProgressSink&)>& work) {
    LongRun::State state(m_window, m_progress, m_abortRequested);
    state.Begin(work);
    QEventLoop loop;
    QObject::connect(state.worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    state.worker->start();
    loop.exec();
    state.End();
    if (state.failure) std::rethrow_exception(state.failure);
}

LongRun* LongOperation::Start(std::function<void(ProgressSink&)> work,
                              std::function<void(std::exception_ptr)> finished) {
    auto state = std::make_unique<LongRun::State>(m_window, m_progress, m_abortRequested);
    state->finished = std::move(finished);
    LongRun::State& s = *state;
    auto* run = new LongRun(std::move(state));
    s.Begin(std::move(work));
    QObject::connect(s.worker.get(), &QThread::finished, run, &LongRun::Finish, Qt::QueuedConnection);
    s.worker->start();
    return run;
}

LongRun::LongRun(std::unique_ptr<State> state) : m_state(std::move(state)) {}

LongRun::~LongRun() {
    if (!m_state->ended) {
        m_state->abortRequested = true;
        m_state->End();
    }
}

void LongRun::StopAndWait() {
    if (m_state->ended) return;
    m_state->abortRequested = true;
    Finish();
}

void LongRun::Finish() {
    if (m_state->ended) return;
    m_state->End();
    deleteLater();
    if (m_state->finished) m_state->finished(m_state->failure);
}
