/*
 * A progress sink for tests: it records the total and the steps reported, and asks to stop once
 * the reported step count reaches the limit. With a limit no run reaches, it only counts steps.
 */
#pragma once

#include <cstdint>

#include "app/progress.h"

// Aborts before step `abortAt` + 1, i.e. after `abortAt` completed steps (tests).
class AbortAfterProgress final : public ProgressSink {
public:
    explicit AbortAfterProgress(int64_t abortAt) : m_abortAt(abortAt) {}
    void Start(int64_t total) override { m_total = total; }
    bool AbortRequested() override { return m_done >= m_abortAt; }
    void StepDone(int64_t done) override { m_done = done; }
    int64_t Done() const { return m_done; }
    int64_t Total() const { return m_total; }

private:
    int64_t m_abortAt;
    int64_t m_done = 0;
    int64_t m_total = 0;
};
