// The export dialog: a desktop dialog of its own beside the emulated screen.
// The export runs on a thread of the dialog's; a timer on the GUI thread
// reads its progress (atomics) and, once the thread has ended, its outcome.
#include <QCloseEvent>
#include <QComboBox>
#include <QPointer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/export_choice.h"
#include "platform/export_dialog.h"
#include "platform/export_status.h"
#include "platform/file_chooser.h"
#include "platform/help.h"
#include "platform/qt/desktop_settings.h"
#include "platform/qt/screen.h"

using namespace backend;

namespace {

// The folder of the last export, shared with the file chooser's memory of
// the folder it last chose a picture in.
const char FolderValue[] = "Folder *.png";
const char DefaultFileName[] = "kovra.png";

// A remembered folder that no longer exists is passed over for the pictures folder, and that in
// turn for the home folder.
QString StartFolder()
{
  QString folder;
  if (ReadDesktopText(FolderValue, folder) && QFileInfo(folder).isDir())
    return folder;
  const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
  return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

// Start fills choice, resets the shared fields and launches the worker; Poll watches it from the
// GUI thread and joins it. While running is true, choice must not change, and succeeded and
// message belong to the worker until the join. The dialog deletes itself when closed.
class ExportDialog : public QDialog {
public:
  ExportDialog(QWidget *parent, const ExportTask &task) : QDialog(parent), task(task)
  {
    setObjectName(QStringLiteral("exportDialog"));
    setWindowTitle(QStringLiteral("Export picture"));
    setAttribute(Qt::WA_DeleteOnClose);

    size = new QSpinBox(this);
    size->setObjectName(QStringLiteral("size"));
    size->setRange(MinExportSide, MaxExportSide);
    size->setValue(DefaultExportSide);
    size->setSuffix(QStringLiteral(" pixels square"));

    antialias = new QComboBox(this);
    antialias->setObjectName(QStringLiteral("antialias"));
    antialias->addItems({QStringLiteral("Off"), QStringLiteral("2 × 2 samples"),
                         QStringLiteral("3 × 3 samples"), QStringLiteral("4 × 4 samples")});

    colouring = new QComboBox(this);
    colouring->setObjectName(QStringLiteral("colouring"));
    colouring->addItems({QStringLiteral("The palette's bands, as on the screen"),
                         QStringLiteral("Smooth")});

    colours = new QComboBox(this);
    colours->setObjectName(QStringLiteral("colours"));
    colours->addItems({QStringLiteral("True colour"), QStringLiteral("The screen's 5-6-5 look")});

    file = new QLineEdit(QDir(StartFolder()).filePath(QString::fromLatin1(DefaultFileName)), this);
    file->setObjectName(QStringLiteral("file"));
    browse = new QPushButton(QStringLiteral("Browse..."), this);
    browse->setObjectName(QStringLiteral("browse"));
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(file, 1);
    fileRow->addWidget(browse);

    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setRange(0, 1000);
    progress->setValue(0);
    progress->setTextVisible(false);
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    status->setWordWrap(true);

    exportButton = new QPushButton(QStringLiteral("Export"), this);
    exportButton->setObjectName(QStringLiteral("export"));
    exportButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("Close"), this);
    cancelButton->setObjectName(QStringLiteral("cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(exportButton);
    buttons->addWidget(cancelButton);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Size:"), size);
    form->addRow(QStringLiteral("Anti-aliasing:"), antialias);
    form->addRow(QStringLiteral("Colouring:"), colouring);
    form->addRow(QStringLiteral("Colours:"), colours);
    form->addRow(QStringLiteral("File:"), fileRow);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(progress);
    layout->addWidget(status);
    layout->addLayout(buttons);

    // Smooth colours are true colours.
    connect(colouring, &QComboBox::currentIndexChanged, this, [this](int index) {
      // Going back to the bands unlocks the colours but does not restore an earlier 5-6-5 choice:
      // it stays at true colour.
      if (index == 1)
        colours->setCurrentIndex(0);
      colours->setEnabled(index == 0 && !running);
    });
    connect(browse, &QPushButton::clicked, this, [this] { Browse(); });
    connect(exportButton, &QPushButton::clicked, this, [this] { Start(); });
    connect(cancelButton, &QPushButton::clicked, this, [this] {
      // While an export runs, the button only asks the worker to stop; the dialog stays open, and
      // Poll reports the outcome once the thread has ended.
      if (running)
        shared.stop = true;
      else
        close();
    });
    connect(&timer, &QTimer::timeout, this, [this] { Poll(); });
  }

  // The wait must come before the release, because the worker still uses task.context. Destroying
  // a thread that has not been joined would also end the program.
  ~ExportDialog() override
  {
    StopAndWait();
    if (task.release)
      task.release(task.context);
  }

protected:
  // Blocks the GUI thread until the worker has returned, so closing takes as long as the task
  // needs to heed the stop.
  void closeEvent(QCloseEvent *event) override
  {
    StopAndWait();
    event->accept();
  }
  // Escape arrives here; going through close() makes it stop the export and delete the dialog as
  // the window's close button does.
  void reject() override { close(); }
  void keyPressEvent(QKeyEvent *event) override
  {
    if (event->key() == Qt::Key_F1)
      ShowHelp("export");
    else
      QDialog::keyPressEvent(event);
  }

private:
  void Browse()
  {
    char name[MaxPath] = "";
    const QByteArray current = QFileInfo(file->text()).fileName().toUtf8();
    // Only the name is handed over, without its folder. A name with no room for its terminator is
    // left out, and the chooser then starts with an empty one.
    if (current.size() < MaxPath)
      std::memcpy(name, current.constData(), static_cast<size_t>(current.size()) + 1);
    FileChooser chooser{};
    chooser.filterName = "PNG picture (*.png)";
    chooser.filterPattern = "*.png";
    chooser.fileName = name;
    chooser.fileNameSize = sizeof name;
    chooser.title = "Export picture as";
    chooser.defaultExtension = "png";
    chooser.flags = OFN_OVERWRITEPROMPT | OFN_NOREADONLYRETURN;
    if (GetSaveFileName(chooser))
      file->setText(QString::fromUtf8(name));
    else if (chooser.pathTooLong)
      status->setText(QStringLiteral("The file name is too long."));
  }

  // False also turns the Close button into Cancel, which stays enabled. The colours come back only
  // if the colouring is not smooth.
  void SetInputsEnabled(bool enabled)
  {
    for (QWidget *w : {static_cast<QWidget *>(size), static_cast<QWidget *>(antialias),
                       static_cast<QWidget *>(colouring), static_cast<QWidget *>(file),
                       static_cast<QWidget *>(browse), static_cast<QWidget *>(exportButton)})
      w->setEnabled(enabled);
    colours->setEnabled(enabled && colouring->currentIndex() == 0);
    cancelButton->setText(enabled ? QStringLiteral("Close") : QStringLiteral("Cancel"));
  }

  void Start()
  {
    if (running)
      return;
    QString path = file->text().trimmed();
    // A path that ends in a separator has a folder but no file name, so it is refused too.
    if (path.isEmpty() || QFileInfo(path).fileName().isEmpty()) {
      status->setText(QStringLiteral("Give the picture a file name."));
      return;
    }
    // "picture" becomes "picture.png"; a name that already has a suffix, such as "picture.v2", is
    // kept as it is.
    if (QFileInfo(path).suffix().isEmpty())
      path += QStringLiteral(".png");
    if (!ExportChoiceOf(size->value(), antialias->currentIndex(), colouring->currentIndex(),
                        colours->currentIndex(), QDir::toNativeSeparators(path).toStdString(),
                        choice)) {
      status->setText(QStringLiteral("The file name is too long."));
      return;
    }

    // Reset before the thread starts: a stop left over from a cancelled export would otherwise
    // still be set for the next one.
    shared.rowsDone = 0;
    shared.stop = false;
    finished = false;
    message[0] = '\0';
    running = true;
    SetInputsEnabled(false);
    progress->setValue(0);
    status->setText(QStringLiteral("Computing..."));
    clock.start();
    worker = std::thread([this] {
      succeeded = task.run(task.context, choice, shared, message, sizeof message);
      // Must stay the last step: once Poll sees it, it joins the thread and reads succeeded and
      // message.
      finished = true;
    });
    timer.start(100);
  }

  void Poll()
  {
    const int rows = shared.rowsDone;
    progress->setValue(ExportProgressValue(rows, choice.side));
    if (!finished) {
      const std::string text = ExportRunningText(clock.elapsed(), rows, choice.side, shared.stop);
      status->setText(QString::fromStdString(text));
      return;
    }
    timer.stop();
    // The wait is short, as the worker has nothing left to do after setting finished. Without the
    // join, the next Start would assign to a thread that is still joinable, which ends the
    // program.
    worker.join();
    running = false;
    SetInputsEnabled(true);
    // The folder is remembered only after a successful export.
    if (succeeded)
      WriteDesktopText(FolderValue, QFileInfo(QString::fromUtf8(choice.path)).absolutePath());
    progress->setValue(succeeded ? 1000 : 0);
    status->setText(QString::fromStdString(ExportEndText(succeeded, message, choice.path)));
  }

  // Does nothing when no export runs, so the destructor may call it again after closeEvent. The
  // timer is stopped so that no later Poll joins the thread a second time.
  void StopAndWait()
  {
    if (!running)
      return;
    shared.stop = true;
    timer.stop();
    if (worker.joinable())
      worker.join();
    running = false;
  }

  ExportTask task;
  // Filled by Start before the worker exists, then read by both threads.
  ExportChoice choice{};
  ExportProgress shared;
  std::thread worker;
  std::atomic<bool> finished{false};
  bool succeeded = false; // written by the worker before finished, read after the join
  // The worker's text for the outcome, guarded by finished and the join just as succeeded is.
  char message[512] = "";
  bool running = false;
  QTimer timer;
  QElapsedTimer clock;

  QSpinBox *size;
  QComboBox *antialias, *colouring, *colours;
  QLineEdit *file;
  QPushButton *browse, *exportButton, *cancelButton;
  QProgressBar *progress;
  QLabel *status;
};

// Becomes null by itself when the dialog is deleted, so the next request opens a new one.
QPointer<ExportDialog> shown;

} // namespace

void ShowExportDialog(WindowHandle, const ExportTask &task)
{
  // One dialog at a time. The call takes over the task in either case, so a task that no dialog
  // will own is released here.
  if (shown) {
    if (task.release)
      task.release(task.context);
    shown->raise();
    shown->activateWindow();
    return;
  }
  shown = new ExportDialog(DesktopWidget(), task);
  shown->show();
}
