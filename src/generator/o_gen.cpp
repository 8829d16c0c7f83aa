#include "generator/o_gen.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QShowEvent>
#include <chrono>
#include <functional>

#include "base/text_codec.h"
#include "generator/all_combination_files.h"
#include "gui/error_text.h"
#include "gui/long_operation.h"
#include "gui/prompts.h"
#include "ui_o_gen.h"

namespace {

// The display hears about the run at most this often; the final values are always shown.
constexpr auto kDisplayInterval = std::chrono::milliseconds(30);

// Polled by the enumeration on the worker thread: the stop flag, and a throttled display.
class DisplayProgress final : public AllCombinationsProgress {
public:
    using Post = std::function<void(const AllCombinationsPosition&)>;
    DisplayProgress(std::atomic<bool>& stop, Post post) : m_stop(stop), m_post(std::move(post)) {}

    void Start(int64_t) override {}
    bool AbortRequested() override { return m_stop.load(std::memory_order_relaxed); }
    void StepDone(int64_t) override {}
    void Reached(const AllCombinationsPosition& position) override {
        const auto now = Clock::now();
        if (now - m_lastPost < kDisplayInterval) return;
        m_lastPost = now;
        m_post(position);
    }

private:
    using Clock = std::chrono::steady_clock;
    std::atomic<bool>& m_stop;
    Post m_post;
    Clock::time_point m_lastPost{};
};

// Text lines on the printer (or into a PDF file when there is no printer), one after another
// with the printer's default font, a new page when one is full. The printer is opened on the
// window's thread and painted on by the worker.
class PrinterOutput final : public CombinationOutput {
public:
    explicit PrinterOutput(const QString& pdfFile) {
        if (!pdfFile.isEmpty()) {
            m_printer.setOutputFormat(QPrinter::PdfFormat);
            m_printer.setOutputFileName(pdfFile);
        }
    }

    OutputStatus Open() override {
        if (!m_painter.begin(&m_printer)) return Failure(ErrorTask::OpenOutput);
        m_lineHeight = m_painter.fontMetrics().lineSpacing();
        m_ascent = m_painter.fontMetrics().ascent();
        m_pageHeight = m_printer.height();
        return std::nullopt;
    }
    OutputStatus BeginGroup(int) override { return std::nullopt; }
    OutputStatus WriteLines(std::string_view lines) override {
        for (const std::string& line : SplitLines(lines)) {
            if (m_y > 0 && m_y + m_lineHeight > m_pageHeight) {
                if (!m_printer.newPage()) return Failure(ErrorTask::WriteOutput);
                m_y = 0;
            }
            m_painter.drawText(0, m_y + m_ascent, QString::fromStdString(Cp1250ToUtf8(line)));
            m_y += m_lineHeight;
        }
        return std::nullopt;
    }
    // A few pages at a time, so that "Stop" is heard soon.
    size_t BlockSize() const override { return 2048; }
    OutputStatus Close() override {
        if (!m_painter.isActive() || m_painter.end()) return std::nullopt;
        return Failure(ErrorTask::WriteOutput);
    }

private:
    LottoError Failure(ErrorTask task) const {
        return MakeError(ErrorKind::IoError, task, m_printer.outputFileName().toStdString());
    }

    QPrinter m_printer;
    QPainter m_painter;
    int m_lineHeight = 0;
    int m_ascent = 0;
    int m_pageHeight = 0;
    int m_y = 0;
};

}  // namespace

Tokno_gen::Tokno_gen(QWidget* parent) : QDialog(parent), m_ui(std::make_unique<Ui::Tokno_gen>()) {
    m_ui->setupUi(this);
    connect(m_ui->Button1, &QPushButton::clicked, this, &Tokno_gen::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &Tokno_gen::Button2Click);
}

Tokno_gen::~Tokno_gen() {
    m_closing = true;
    StopAndWait();
}

bool Tokno_gen::Running() const { return m_run != nullptr; }

void Tokno_gen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void Tokno_gen::FormShow() { m_ui->ComboBox1->setCurrentIndex(0); }

void Tokno_gen::reject() {
    StopAndWait();
    QDialog::reject();
}

bool Tokno_gen::CreateOutput() {
    std::unique_ptr<CombinationOutput> output;
    if (m_ui->RadioButton2->isChecked()) {
        const QString chosen = AppPrompts().SaveFileName(this, QString(), QString(), QStringLiteral("Tekstowe (*.txt)"),
                                                         QStringLiteral("txt"));
        if (chosen.isEmpty()) return false;
        output = std::make_unique<AllCombinationFiles>(AllCombinationsBaseName(chosen.toStdString()));
    } else if (m_ui->RadioButton3->isChecked()) {
        QString pdfFile;
        if (QPrinterInfo::defaultPrinter().isNull()) {
            // No printer to print on: the same lines go into a PDF file the player chooses.
            pdfFile = AppPrompts().SaveFileName(this, QStringLiteral("Brak drukarki - wydruk do pliku PDF"), QString(),
                                                QStringLiteral("Pliki PDF (*.pdf)"), QStringLiteral("pdf"));
            if (pdfFile.isEmpty()) return false;
        }
        output = std::make_unique<PrinterOutput>(pdfFile);
    }
    if (output) {
        if (const OutputStatus opened = output->Open()) {
            AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"), ErrorText(*opened));
            return false;
        }
    }
    m_output = std::move(output);
    return true;
}

void Tokno_gen::Button1Click() {
    if (Running() || !CreateOutput()) return;
    SetControlsRunning(true);
    m_ui->Label2->setText(QStringLiteral("0"));
    m_stop = false;
    const int excludedRun = m_ui->ComboBox1->currentText().toInt();

    // A position that arrives after its run has ended (closing the window ends a run at once) is dropped.
    const int run = ++m_runNumber;
    m_progress = std::make_unique<DisplayProgress>(m_stop, [this, run](const AllCombinationsPosition& position) {
        QMetaObject::invokeMethod(
            this,
            [this, run, position] {
                if (Running() && run == m_runNumber) ShowPosition(position);
            },
            Qt::QueuedConnection);
    });
    CombinationOutput* output = m_output.get();
    AllCombinationsProgress* progress = m_progress.get();
    m_result = {};
    // The window stays live (no progress window): "Stop" sets the flag the run polls.
    m_run = LongOperation(this, nullptr, m_stop)
                .Start([this, excludedRun, output,
                        progress](ProgressSink&) { m_result = RunAllCombinations(excludedRun, output, *progress); },
                       [this](std::exception_ptr error) { RunFinished(error); });
}

void Tokno_gen::Button2Click() { m_stop = true; }

void Tokno_gen::StopAndWait() {
    // Ends the run now: its end (RunFinished) has run when this returns.
    if (m_run) m_run->StopAndWait();
}

void Tokno_gen::RunFinished(const std::exception_ptr& error) {
    m_run = nullptr;
    m_output.reset();
    m_progress.reset();
    if (m_closing) return;
    if (error) m_result.error = MakeError(ErrorKind::Other, ErrorTask::WriteOutput);
    ShowPosition(m_result.position);
    if (m_result.error)
        AppPrompts().Message(this, Prompts::Icon::Error, QStringLiteral("Błąd"), ErrorText(*m_result.error));
    m_stop = false;
    SetControlsRunning(false);
}

void Tokno_gen::ShowPosition(const AllCombinationsPosition& position) {
    if (position.produced > 0) m_ui->Panel1->setText(QString::fromStdString(CombinationText(position.last)));
    m_ui->Label2->setText(QString::number(position.counted));
}

void Tokno_gen::SetControlsRunning(bool running) {
    m_ui->Button1->setEnabled(!running);
    m_ui->ComboBox1->setEnabled(!running);
    m_ui->GroupBox1->setEnabled(!running);
    m_ui->Button2->setEnabled(running);
}
