#pragma once
// What the benchmarks that drive windows share: the run's own folders for the program's
// files, and every dialog answered at once.
//
//   bench::RunFolders files;              // before QApplication
//   bench::AnswerDialogs dialogs;         // answers mrOk unless told otherwise
//   ui::SetModalInterceptor(&dialogs);

#include "core/UMessages.h"
#include "platform/widgets/Modal.h"

#include <QStringList>
#include <QTemporaryDir>

namespace bench {

// QX_DATA_DIR, XDG_CONFIG_HOME and QX_SYSCONF_DIR in a folder of the run unless set, and
// the offscreen platform unless another is named: the run never touches the user's own
// settings or data.
class RunFolders {
public:
    RunFolders();

private:
    QTemporaryDir files_;
};

// Every dialog answered at once with `answer`; the texts kept for the report.
class AnswerDialogs : public ui::ModalInterceptor {
public:
    int Exec(QDialog& dialog) override;
    int answer = mrOk;
    QStringList texts;
};

} // namespace bench
